#pragma once
// Reading the recorded flight: asks the altimeter for its identity, recording size and firmware,
// streams the flight image and reports progress through the observer. What was received comes back
// as a value; decoding and showing it is the caller's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/outcome.h"

namespace alt::link {

class Adapter;
class ExchangeObserver;

// What ended the flight stream.
enum class StreamEnd {
    None,      // the stream was not read
    EndMark,   // the altimeter's closing 0xFF 0xFF came
    Full,      // the receive buffer filled up
    Overrun,   // more than one block beyond the announced size came; reading stopped there
    Silence,   // no byte for the silence limit (before the first byte: the longer one)
    ReadLimit, // the read limit was used up
    PortError, // the port failed (the adapter was unplugged)
    Cancelled, // the observer asked to stop
};

struct [[nodiscard]] DownloadResult {
    // Ok or Incomplete: the stream came and `image` holds it. Cancelled: the user stopped the stream,
    // nothing received, connection closed. Otherwise the connection failed (phase Connect) or a
    // required answer was wrong, the stream too short or the port failed while reading it (connection
    // closed).
    Outcome outcome = Outcome::Of(OutcomeKind::NoAdapter);
    // The identity answer said no flight was recorded since the last read: the stream is that flight.
    bool previousFlight = false;
    bool streamed = false; // the stream was read (also when it proved too short)
    // The stream ended with its end mark within the announced size (one block of slack). A stream that
    // ran out, fell silent or ran on is incomplete: its bytes are here to be shown, not to be kept as a
    // good flight.
    bool complete = false;
    StreamEnd streamEnd = StreamEnd::None;
    int32_t received = 0;        // bytes of the stream
    uint32_t identitySerial = 0; // the serial number the identity answer gave; it picks the header size
    // Old devices send a calibration word with the recording size (10000 when it is out of range or
    // the answer failed); the others none, and the flight keeps the word it had.
    std::optional<uint32_t> calibrationWord;
    // The whole receive buffer after the stream.
    std::vector<uint8_t> image;

    bool Received() const {
        return outcome.kind == OutcomeKind::Ok || outcome.kind == OutcomeKind::Incomplete;
    }
};

// How long the stream may pause: a pause is a fault, since the altimeter sends its memory in one go.
// The read limits stay the outer bound.
inline constexpr int64_t kSilenceBeforeFirstByteMicros = 5'000'000;
inline constexpr int64_t kSilenceInStreamMicros = 3'000'000;

// The download of "Odczyt Altimetru" up to the received image. Between reads it asks the observer
// whether to stop; time comes from the adapter's clock. It tells the user nothing: the step
// PreviousFlight and the outcome are for the caller to put into words.
DownloadResult DownloadFlight(Adapter& adapter, ExchangeObserver& observer);

// The share of the announced size received, in whole percent: 0 when the size is unknown (0), never
// more than 100 when more came than announced.
int ProgressPercent(int32_t received, uint32_t expected);

// True when one of the six byte pairs counted back from the end of the first `count` bytes is
// 0xFF 0xFF.
bool EndMarkInLastTwelve(const uint8_t* bytes, int32_t count);

} // namespace alt::link
