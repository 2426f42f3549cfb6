#pragma once
// Text of a change description as the site serves it: UTF-8 (with or without a byte-order mark) or,
// from older editors, Windows-1250.
#include <string>
#include <string_view>

namespace alt::update {

// Windows-1250 bytes as UTF-8. The five bytes the code page leaves unassigned map to U+0081 .. U+0098
// of the same value, as the system's own conversion does.
std::string Windows1250ToUtf8(std::string_view bytes);

// A leading byte-order mark is dropped (when more than two bytes arrived); valid UTF-8 is kept as it
// is, anything else is read as Windows-1250. The result is always UTF-8.
std::string DecodeChangeLog(std::string_view bytes);

} // namespace alt::update
