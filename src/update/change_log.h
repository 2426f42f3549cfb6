#pragma once
// Text of a change description as the site serves it: UTF-8 (with or without a byte-order mark) or,
// from older editors, Windows-1250.
#include <string>
#include <string_view>

namespace alt::update {

// A leading byte-order mark is dropped (when more than two bytes arrived); valid UTF-8 is kept as it
// is, anything else is read as Windows-1250. The result is always UTF-8.
std::string DecodeChangeLog(std::string_view bytes);

} // namespace alt::update
