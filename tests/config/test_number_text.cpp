/*
 * Fixes which texts count as whole numbers or as tenths, and how tenths are written back.
 */
#include <gtest/gtest.h>

#include "config/number_text.h"

using namespace alt::config;

// Refusal is an empty result, not 0. Surrounding spaces, fractions and values beyond 32 bits such
// as 99999999999 are all refused.
TEST(WholeNumbers, SignAndDigitsOnlyWithin32Bits) {
    EXPECT_EQ(ParseInteger("250"), 250);
    EXPECT_EQ(ParseInteger("-5"), -5);
    EXPECT_EQ(ParseInteger("+7"), 7);
    for (const char* bad : {"", "-", "+", "1a", " 5", "5 ", "2.5", "99999999999", "+-1", "0x10"})
        EXPECT_FALSE(ParseInteger(bad)) << '"' << bad << '"';
}

// 0.05 is half a tenth and rounds up to 1, while 0.04 gives 0. A negative value is refused, but
// "-0" counts as 0.
TEST(Tenths, BothDecimalMarksHalvesUpAndRefusals) {
    struct Case {
        const char* text;
        std::optional<uint32_t> tenths;
    };
    const Case cases[] = {
        {"2,5", 25},
        {"2.5", 25},
        {"7", 70},
        {"0.04", 0},
        {"0.05", 1},
        {"1e1", 100},
        {"12.", 120},
        {"-0", 0},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"1.2.3", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e300", std::nullopt}, // beyond any tenths count: refused rather than overflowing
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTenths(c.text), c.tenths) << '"' << c.text << '"';
}

// One decimal is kept even for whole values: 100 tenths give 10.0.
TEST(Tenths, FormatWithTheLocaleSeparator) {
    EXPECT_EQ(FormatTenths(5, '.'), "0.5");
    EXPECT_EQ(FormatTenths(25, ','), "2,5");
    EXPECT_EQ(FormatTenths(100, '.'), "10.0");
}
