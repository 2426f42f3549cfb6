/*
 * Pins the exact text that the number formatters return: every table row is compared as a whole
 * string, so sign, trailing zeros and separators all count.
 */
#include <gtest/gtest.h>

#include "core/format.h"

namespace alt {
namespace {

// A value that rounds to zero loses its minus sign, as with -0.04.
TEST(Format, OneDecimalRoundsHalvesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {
        {12.25, "12.3"},   {-12.25, "-12.3"}, {0.0, "0.0"},     {10000.0, "10000.0"},
        {120.44, "120.4"}, {-0.04, "0.0"},    {99.96, "100.0"}, {0.05f, "0.1"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatOneDecimal(value), text) << value;
}

// Significant digits are rounded before decimals: 1234.5 becomes 1235 and prints as 1235.0.
TEST(Format, CsvFourSignificantDigitsThenOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {123.44, "123.4"}, {-0.4, "-0.4"},      {1234.5, "1235.0"},   {1234.4, "1234.0"},
        {12.25, "12.3"},   {0.0, "0.0"},        {12345.0, "12350.0"}, {-1234.56, "-1235.0"},
        {0.1234, "0.1"},   {9999.5, "10000.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatCsvValue(value, '.'), text) << value;
    EXPECT_EQ(FormatCsvValue(123.44, ','), "123,4");
}

TEST(Format, ValueMarks) {
    EXPECT_EQ(FormatMark(1234.567, 2), "1,234.57");
    EXPECT_EQ(FormatMark(12.5, 3), "12.5");
    EXPECT_EQ(FormatMark(-3.0, 2), "-3");
}

} // namespace
} // namespace alt
