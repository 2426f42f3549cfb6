#pragma once
// Reading the recorded flight: asks the altimeter for its identity, recording size and firmware,
// streams the flight image and reports progress through the observer. What was received comes back
// as a value; decoding and showing it is the caller's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace alt::link {

class Adapter;
class ExchangeObserver;

enum class DownloadOutcome {
    NoAdapter,          // no altimeter answered; the connection failure was told
    CommunicationError, // a required answer was wrong or the stream too short; told, connection closed
    Received,           // the stream came; `image` holds it
};

struct [[nodiscard]] DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::NoAdapter;
    bool streamed = false;       // the stream was read (also when it proved too short)
    int32_t received = 0;        // bytes of the stream
    uint32_t identitySerial = 0; // the serial number the identity answer gave; it picks the header size
    // Old devices send a calibration word with the recording size (10000 when it is out of range or
    // the answer failed); the others none, and the flight keeps the word it had.
    std::optional<uint32_t> calibrationWord;
    // The whole receive buffer after the stream.
    std::vector<uint8_t> image;
};

// The download of "Odczyt Altimetru" up to the received image.
DownloadResult DownloadFlight(Adapter& adapter, ExchangeObserver& observer);

// The percentage text of the progress field: three spaces, the percentage, a space and "%".
// An expected size of 0 shows 0 %.
std::string ProgressText(int32_t received, uint32_t expected);

// True when one of the six byte pairs counted back from the end of the first `count` bytes is
// 0xFF 0xFF.
bool EndMarkInLastTwelve(const uint8_t* bytes, int32_t count);

} // namespace alt::link
