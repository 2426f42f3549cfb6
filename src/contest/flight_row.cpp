/*
 * Gives the text for the problem that keeps a file from being a flight.
 */
#include "contest/flight_row.h"

namespace alt::contest {

const TextPair& ProblemText(RowProblem problem) {
    switch (problem) {
    case RowProblem::CannotRead:
        return text::ContestProblemCannotRead;
    case RowProblem::NotRegular:
        return text::ContestProblemNotRegular;
    case RowProblem::Empty:
        return text::ContestProblemEmpty;
    case RowProblem::NoMeasurement:
        return text::ContestProblemNoMeasurement;
    case RowProblem::NoGroundPressure:
        return text::ContestProblemNoGroundPressure;
    case RowProblem::AltitudeSpan:
        return text::ContestProblemAltitudeSpan;
    case RowProblem::None:
        break;
    }
    // Reached for None and for a value outside the enumeration; static, because the function
    // returns a reference that must outlive the call.
    static const TextPair kNone{TextId::FlightRowNone};
    return kNone;
}

} // namespace alt::contest
