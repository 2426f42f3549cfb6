#pragma once
// The text encodings a roster arrives in: UTF-8 (what the program writes, and spreadsheets when asked),
// or Windows-1250, what a Polish spreadsheet on Windows saves as "CSV" by default.
#include <optional>
#include <string>
#include <string_view>

namespace alt::contest {

// `text` read as Windows-1250, in UTF-8; nothing when it holds a byte that code page leaves undefined.
std::optional<std::string> Windows1250ToUtf8(std::string_view text);

} // namespace alt::contest
