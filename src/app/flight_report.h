#pragma once
// What `info` and `read` print about the current flight: the fields as the window shows them and
// the two curves.
#include <iosfwd>
#include <string>

namespace alt {
struct ProgramState;
}

namespace alt::cli {

void PrintFlightReport(const ProgramState& state, bool json, std::ostream& out);

// A number as JSON: the shortest text that reads back as the same float; null when not finite.
void WriteJsonFloat(std::ostream& out, double value);
// A string as JSON, with the needed escapes (the texts are UTF-8).
void WriteJsonString(std::ostream& out, const std::string& text);

} // namespace alt::cli
