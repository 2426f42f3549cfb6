/*
 * Translates the void flag into a row status for SetFlightStatus and folds its finer outcomes into
 * the four a caller of SetFlightVoid can receive.
 */
#include "contest/void_flight.h"

#include "contest/flight_marks.h"

namespace alt::contest {

VoidOutcome SetFlightVoid(const std::string& flightPath, bool voided, const std::string& reason) {
    // No default here, so a compiler that warns about unhandled enum values points at this switch
    // when MarkOutcome grows.
    switch (SetFlightStatus(flightPath, voided ? RowStatus::Void : RowStatus::Valid, reason)) {
    case MarkOutcome::Done:
        return VoidOutcome::Done;
    case MarkOutcome::ReadOnly:
        return VoidOutcome::ReadOnly;
    case MarkOutcome::NotAFlightFile:
    case MarkOutcome::CannotRead:
        return VoidOutcome::CannotRead;
    // The caller cannot tell these apart.
    case MarkOutcome::NotOurs:
    case MarkOutcome::Altered:
    case MarkOutcome::NotAltered:
    case MarkOutcome::BadValue:
    case MarkOutcome::CannotWrite:
    case MarkOutcome::LockBroken:
    case MarkOutcome::JournalRefused: // nothing changed: the journal could not take the entry
        return VoidOutcome::CannotWrite;
    }
    return VoidOutcome::CannotWrite; // not reached: every outcome is listed
}

} // namespace alt::contest
