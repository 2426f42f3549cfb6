#pragma once
// Number formats of the fields, marks and exports.
#include <string>

namespace alt {

// "0.0": one decimal, halves away from zero (12.25 shows "12.3").
std::string FormatOneDecimal(double value);

// CSV value: rounded to four significant digits, then written with exactly one decimal and the
// given decimal mark.
std::string FormatCsvValue(double value, char decimalMark);
// The same text appended to `out`, for a file of many values.
void AppendCsvValue(std::string& out, double value, char decimalMark);

// Value marks on the chart: "#,####.##" and "#,###0.###" patterns (grouping, up to N decimals).
std::string FormatMark(double value, int maxDecimals, int minDecimals = 0);

} // namespace alt
