#pragma once
// Numbers as the settings fields hold them: whole numbers, and seconds with one decimal kept as tenths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace alt::config {

// A whole number in decimal: an optional sign and digits, nothing else, within 32 bits.
std::optional<int32_t> ParseInteger(std::string_view text);

// Seconds with a decimal mark ('.' or ',' both accepted, exponent notation too) as whole tenths,
// halves rounded up. Fails on anything else, on a negative number and on a value beyond 32 bits.
std::optional<uint32_t> ParseTenths(std::string_view text);

// Tenths as seconds with exactly one decimal after the given decimal separator: 25 -> "2.5".
std::string FormatTenths(uint32_t tenths, char decimalSeparator);

} // namespace alt::config
