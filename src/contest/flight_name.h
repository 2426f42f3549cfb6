#pragma once
// The names of flight files in a contest folder: R{round}_Z{competitor:03}_S{serial}_{YYYYMMDD-HHMMSS}.alt.
// Every part is a number or a time, so no name is ever built from text a user typed; a second file
// of the same name gets "-2", "-3", ... before ".alt".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contest/read_time.h"

namespace alt::contest {

// The rounds a judge reads flights into.
inline constexpr int kFirstRound = 1, kLastRound = 99;
// A name may carry rounds and numbers up to these (a hand-renamed file too); longer numbers are no
// contest name.
inline constexpr int kLargestRound = 9999;
inline constexpr uint32_t kLargestNumber = 999999;

struct FlightName {
    int round = 0; // 0: the name carries no round
    uint32_t competitor = 0;
    uint32_t serial = 0;
    ReadTime readAt;
    int copy = 1; // 2, 3, ...: the "-2", "-3" suffix of a name that was taken
};

// The file name of a flight, with its copy suffix when `copy` is 2 or more.
std::string FlightFileName(const FlightName& name);

// A contest name read back (a file name without a folder): "R{n}_" may be missing (round 0), the
// competitor has at least three digits, ".alt" in any case. Nothing for any other name.
std::optional<FlightName> ParseFlightFileName(std::string_view fileName);

// The order of flight files: a taken name's "-2", "-3", ... "-10" follow the name they repeat, in
// that numeric order (as plain text "-2" would sort before ".alt" and "-10" before "-2"). Names that
// are no contest name keep their text order.
bool FlightFileBefore(std::string_view a, std::string_view b);

// The copy suffix of a contest name (1 without one, and for a name that is no contest name).
int CopyOfFlightFile(std::string_view fileName);

// True for a name ending in ".alt" in any case: the files a contest folder lists.
bool HasFlightExtension(std::string_view fileName);

} // namespace alt::contest
