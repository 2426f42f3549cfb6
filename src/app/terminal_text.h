#pragma once
// Text from outside (a line of a series file, a web server's change description) made fit for a
// terminal: no byte of it may move the cursor, change colours or retitle the window.
#include <string>
#include <string_view>
#include <vector>

#include "contest/class_ranking.h"
#include "contest/flight_row.h"

namespace alt::cli {

// Control characters (C0 other than line feed and tab, DEL, the C1 range) become visible escapes
// ("\x1b", "\u009b"), and so do bytes that are no UTF-8 and the marks that turn the direction of text
// or break a line without a line feed ("\u202e", "\u2028"). A carriage return before a line feed is
// dropped, so that Windows line ends print as line ends.
std::string TerminalSafe(std::string_view text);

// The same for one cell or name printed among others: its line feeds and tabs are escaped too, so that
// it cannot forge a line or a column.
std::string TerminalSafeField(std::string_view text);

// The texts of rows that come from the folder (file names, void reasons) made safe to print.
std::vector<contest::Row> TerminalSafeRows(std::vector<contest::Row> rows);
// The same for a class's ranking: its id, the roster's words and the teams' names.
contest::ClassRanking TerminalSafeRanking(contest::ClassRanking ranking);

} // namespace alt::cli
