#pragma once
#include <string>
#include <string_view>

namespace alt {

// `text` without the blanks (by default spaces and tabs) at either end.
inline std::string Trimmed(std::string_view text, std::string_view blanks = " \t") {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace alt
