#pragma once
// What `info` and `read` print about the current flight: the values as the window's fields show
// them and the two curves.
#include <iosfwd>

#include "core/flight_state.h"
#include "core/header_decode.h"

namespace alt::cli {

// The current flight of `flights` (its series computed) with the texts of its decoded header. With
// `robustApex` the JSON object also holds the robust apex of the flight's series ("robust_apex").
void PrintFlightReport(const FlightState& flights, const HeaderTexts& header, bool json, std::ostream& out,
                       bool robustApex = false);

} // namespace alt::cli
