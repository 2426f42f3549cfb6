#pragma once
// The judge's void mark on a flight: kept in its sidecar with the reason; the flight file stays as it is.
#include <string>

namespace alt::contest {

enum class VoidOutcome {
    Done,
    ReadOnly,    // the folder cannot be written (text::ContestReadOnly)
    CannotRead,  // the flight file cannot be read (text::CannotOpenFile + path)
    CannotWrite, // the sidecar could not be written; the old one stays (text::CannotWriteFile + path)
};

// Marks the flight void with `reason`, or valid again (the reason is then cleared). The sidecar is read
// again just before it is replaced, so what another window wrote into it meanwhile (its temperature,
// filter mark, round, other keys) stays.
VoidOutcome SetFlightVoid(const std::string& flightPath, bool voided, const std::string& reason);

} // namespace alt::contest
