/*
 * Sets or clears a flight's void mark through SetFlightStatus and narrows its outcomes to those of
 * VoidOutcome.
 */
#include "contest/void_flight.h"

#include "contest/flight_marks.h"

namespace alt::contest {

VoidOutcome SetFlightVoid(const std::string& flightPath, bool voided, const std::string& reason) {
    switch (SetFlightStatus(flightPath, voided ? RowStatus::Void : RowStatus::Valid, reason)) {
    case MarkOutcome::Done:
        return VoidOutcome::Done;
    case MarkOutcome::ReadOnly:
        return VoidOutcome::ReadOnly;
    case MarkOutcome::NotAFlightFile:
    case MarkOutcome::CannotRead:
        return VoidOutcome::CannotRead;
    // Every outcome not named above counts as a failed write, also one added to MarkOutcome later.
    default:
        return VoidOutcome::CannotWrite;
    }
}

} // namespace alt::contest
