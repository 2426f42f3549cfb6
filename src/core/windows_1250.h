#pragma once
// Windows-1250, the code page of Polish Windows: what a Polish spreadsheet saves as "CSV" and what the
// maker's change descriptions were written in. One table for every reader of such text.
#include <optional>
#include <string>
#include <string_view>

namespace alt {

// `bytes` read as Windows-1250, in UTF-8; the five bytes the code page leaves undefined become the
// control characters Windows itself gives them (U+0081, ...).
std::string Windows1250ToUtf8(std::string_view bytes);

// The same, but nothing when `bytes` hold one of those undefined bytes: such a file is no Windows-1250
// text either.
std::optional<std::string> StrictWindows1250ToUtf8(std::string_view bytes);

} // namespace alt
