#pragma once
// A text cell of a CSV a spreadsheet opens: one that begins with '=', '+', '-', '@', a tab or a carriage
// return is taken by Excel, LibreOffice and others for a formula (or the start of one) and may run it.
// Names, clubs, teams and reasons come from a roster and from judges' typing, so every text cell goes
// through this guard before it is written; numbers never do (a height of -1.5 stays a number).
#include <string>

namespace alt::contest {

// `text` with a leading ' when a spreadsheet would read it as a formula; otherwise unchanged.
std::string FormulaSafe(std::string text);

} // namespace alt::contest
