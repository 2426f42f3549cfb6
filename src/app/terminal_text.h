#pragma once
// Text from outside (a line of a series file, a web server's change description) made fit for a
// terminal: no byte of it may move the cursor, change colours or retitle the window.
#include <string>
#include <string_view>

namespace alt::cli {

// Control characters (C0 other than line feed and tab, DEL, the C1 range) become visible escapes
// ("\x1b", "\u009b"), and so do bytes that are no UTF-8. A carriage return before a line feed is
// dropped, so that Windows line ends print as line ends.
std::string TerminalSafe(std::string_view text);

} // namespace alt::cli
