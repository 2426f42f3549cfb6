#pragma once
// The one check of UTF-8 text: what the folder's files, a web server's change description and the
// terminal's output are measured by. Well-formed means no overlong form, no surrogate (U+D800 to
// U+DFFF), nothing past U+10FFFF and no sequence cut short.
#include <cstddef>
#include <string>
#include <string_view>

namespace alt {

// The length of the well-formed sequence that starts at `at` (1 for ASCII, 2 to 4), or 0 when the byte
// there starts none. `at` must be inside `text`.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

// True when `text` holds at least one well-formed sequence of two bytes or more: what tells UTF-8 from
// a single-byte code page whose letters happen to be bytes 0x80 to 0xFF.
bool HasUtf8Sequence(std::string_view text);

// Characters, not bytes, as a terminal's columns count them: a Polish letter takes two bytes and one
// column.
std::size_t Utf8Width(std::string_view text);

// `text` with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string ValidUtf8(std::string_view text);

} // namespace alt
