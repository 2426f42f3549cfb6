#pragma once
// Loading a measurement file for the command line exactly as the window's Load button does.
#include <iosfwd>
#include <string>

#include "core/flight_state.h"
#include "core/header_decode.h"

namespace alt::cli {

// Loads FILE as the current flight (and as the window would, the comparison flight with
// `asComparison`); `header` gets the texts of its header. Returns 0, or 1 with the system's message
// on `err`.
int LoadFlightFile(FlightState& flights, int languageIndex, const std::string& path, bool asComparison,
                   HeaderTexts& header, std::ostream& err);

// Sets the flight temperature as typing `typed` into the temperature field and pressing Enter
// does: the field's key filter, then the whole-number check and the recomputation. Returns 0, or
// 2 with "Wrong temperature" on `err`.
int ApplyTypedTemperature(FlightState& flights, int languageIndex, const std::string& typed, bool comparison,
                          std::ostream& err);

// True when typing `typed` into a temperature field leaves a temperature the recomputation takes.
bool TemperatureAccepted(const std::string& typed);

} // namespace alt::cli
