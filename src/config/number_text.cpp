/*
 * Converts between field texts and numbers for the settings rules. Both parsers demand that the
 * whole text be consumed and return nothing on failure.
 */
#include "config/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace alt::config {

std::optional<int32_t> ParseInteger(std::string_view text) {
    // from_chars takes a minus but no plus, so the plus is removed here. A second sign is refused,
    // or "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<uint32_t> ParseTenths(std::string_view text) {
    std::string copy(text);
    for (char& c : copy)
        if (c == ',') c = '.';
    if (!copy.empty() && copy.front() == '+') {
        copy.erase(0, 1);
        if (!copy.empty() && (copy.front() == '-' || copy.front() == '+')) return std::nullopt;
    }
    double number = 0.0;
    const char* end = copy.data() + copy.size();
    const auto [ptr, ec] = std::from_chars(copy.data(), end, number);
    // from_chars also reads "inf" and "nan", which are no times.
    if (ec != std::errc() || ptr != end || !std::isfinite(number)) return std::nullopt;
    if (number < 0.0) return std::nullopt;
    // "2.25" gives 22.5 + 0.5, so 23 tenths; "0.04" gives 0.
    const double tenths = std::trunc(number * 10.0 + 0.5);
    // A value that does not fit the device word range is refused instead of overflowing the conversion.
    if (tenths > static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::nullopt;
    return static_cast<uint32_t>(tenths);
}

// The remainder supplies the decimal, so 5 becomes "0.5" and 100 becomes "10.0".
std::string FormatTenths(uint32_t tenths, char decimalSeparator) {
    return std::to_string(tenths / 10) + decimalSeparator + std::to_string(tenths % 10);
}

} // namespace alt::config
