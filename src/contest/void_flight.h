#pragma once
// The judge's void mark on a flight: kept in its sidecar with the reason; the flight file stays as it is.
#include <string>

namespace alt::contest {

enum class VoidOutcome {
    Done,
    ReadOnly,    // the folder cannot be written (text::ContestReadOnly)
    CannotRead,  // the flight file cannot be read (text::CannotOpenFile + path)
    CannotWrite, // the sidecar could not be written, or it was written for other bytes or is not ours;
                 // the old one stays (text::CannotWriteFile + path)
};

// Marks the flight void with `reason`, or valid again (the reason and a no-data or old mark are then
// cleared): SetFlightStatus with the outcomes the window tells apart. The sidecar is read
// again just before it is replaced, so what another window wrote into it meanwhile (its temperature,
// filter mark, round, other keys) stays.
VoidOutcome SetFlightVoid(const std::string& flightPath, bool voided, const std::string& reason);

} // namespace alt::contest
