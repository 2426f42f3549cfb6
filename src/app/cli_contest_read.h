#pragma once
// altimetr-cli read --contest DIR --round N: the downloaded flight saved into a contest folder under
// its contest name (with its sidecar), and its row printed, as the window does on a contest's Read.
#include <iosfwd>
#include <optional>
#include <string>

#include "app/cli.h"
#include "core/flight_state.h"
#include "core/language.h"

namespace alt::cli {

struct ContestReadOptions {
    std::optional<std::string> folder; // --contest DIR
    int round = 0;                     // --round N
};

// The help lines of the options, for read's --help.
#define ALTIMETR_CONTEST_READ_HELP                                                                           \
    "  --contest DIR  save the flight into the contest folder DIR as R{round}_Z{competitor}_S{serial}_\n"    \
    "                 {YYYYMMDD-HHMMSS}.alt with its sidecar, and print its row as `table` does; a flight\n" \
    "                 whose bytes are already in DIR is not saved again (stderr names its file); one\n"      \
    "                 whose sidecar cannot be written is not saved at all (exit status 1); when the\n"       \
    "                 altimeter says no new measurement was recorded the flight is saved with the\n"         \
    "                 status old and does not count until the judge makes it valid; a re-flight (the\n"      \
    "                 competitor already has a counted flight in the round) replaces the earlier one,\n"     \
    "                 and stderr names it (\"Re-flight: this read replaces ...\")\n"                         \
    "  --round N      the round of the flight, 1 to 99 (needed with --contest)\n"

// Takes --contest and --round out of `args`; on bad usage returns the problem in words.
std::optional<std::string> TakeContestReadOptions(Args& args, ContestReadOptions& options);

// Before anything is read from the altimeter: 0 when the folder can take a flight, else 1 with the
// message on `err`.
int CheckContestFolder(const ContestReadOptions& options, Language languageIndex, std::ostream& err);

// The current flight (just downloaded) into the folder; prints its row (JSON: one row object) and on
// `err` the file it went into or the file that already held it. `previousFlight`: the altimeter said no
// new measurement was recorded, so the flight goes in marked old. Returns the exit status.
int SaveIntoContest(FlightState& flights, const ContestReadOptions& options, bool previousFlight, bool json,
                    Language languageIndex, std::ostream& out, std::ostream& err);

} // namespace alt::cli
