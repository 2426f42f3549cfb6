#pragma once
// The read command of the main window without its widgets: asks the altimeter for its identity and
// recording size, streams the flight image with a progress percentage, decodes the header, fills the
// main window's fields and chart, captures the flight and builds its series.
#include <cstdint>
#include <string>

namespace alt::link {

class Adapter;

enum class DownloadOutcome {
    NoAdapter,          // no altimeter answered; the connection failure box was shown
    CommunicationError, // a required answer was wrong or the stream too short; box shown, connection closed
    NoMeasurement,      // fewer than 16 sample words; box shown, nothing captured
    Flight,             // the flight is in the state, captured and charted
};

// B_Odczyt_AltimetruClick.
DownloadOutcome DownloadFlight(Adapter& adapter);

// The percentage text of the progress field: three spaces, the percentage, a space and "%".
// An expected size of 0 shows 0 %.
std::string ProgressText(int32_t received, uint32_t expected);

// True when one of the six byte pairs counted back from the end of the first `count` bytes is
// 0xFF 0xFF.
bool EndMarkInLastTwelve(const uint8_t* bytes, int32_t count);

} // namespace alt::link
