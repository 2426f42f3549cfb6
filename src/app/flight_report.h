#pragma once
// What `info` and `read` print about the current flight: the values as the window's fields show
// them and the two curves.
#include <iosfwd>
#include <string>
#include <vector>

#include "core/flight_state.h"
#include "core/header_decode.h"

namespace alt::cli {

// The current flight of `flights` (its series computed) with the texts of its decoded header.
void PrintFlightReport(const FlightState& flights, const HeaderTexts& header, bool json, std::ostream& out);

// A number as JSON: the shortest text that reads back as the same value; null when not finite.
// Values the program keeps as floats (chart points, maximum, minimum) print as floats, the filter's
// results in full double precision.
void WriteJsonFloat(std::ostream& out, float value);
void WriteJsonDouble(std::ostream& out, double value);
// A JSON array of the doubles, each as WriteJsonDouble writes it.
void WriteJsonDoubles(std::ostream& out, const std::vector<double>& values);
// A string as JSON, with the needed escapes (the texts are UTF-8).
void WriteJsonString(std::ostream& out, const std::string& text);

} // namespace alt::cli
