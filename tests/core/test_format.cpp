#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/format.h"

namespace alt {
namespace {

// The formatter as it first was, kept as the reference: the exact decimal digits through printf's
// "%.80f", rounded digit by digit. The fast formatter must give its text for every double.
namespace by_digits {

// The exact decimal digits of |value|: integer digits and fraction digits.
struct Decimal {
    std::vector<int> digits; // most significant first
    int pointAt = 0;         // number of integer digits
    bool negative = false;
};

Decimal ExactDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.80f", std::fabs(value));
    bool seenPoint = false;
    for (const char* p = buffer; *p; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        d.digits.push_back(*p - '0');
        if (!seenPoint) ++d.pointAt;
    }
    return d;
}

// Keeps `keep` digits and rounds half away from zero on the first dropped digit.
void RoundAt(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits.assign(1, 0);
        d.digits.resize(static_cast<std::size_t>(d.pointAt) + 1, 0);
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) return;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= 5;
    for (std::size_t i = static_cast<std::size_t>(keep); i < d.digits.size(); ++i)
        d.digits[i] = 0;
    if (!up) return;
    int i = keep - 1;
    while (i >= 0) {
        auto& digit = d.digits[static_cast<std::size_t>(i)];
        if (digit < 9) {
            ++digit;
            return;
        }
        digit = 0;
        --i;
    }
    d.digits.insert(d.digits.begin(), 1);
    ++d.pointAt;
}

std::string Fixed(Decimal d, int decimals, char mark) {
    RoundAt(d, d.pointAt + decimals);
    std::string integer;
    for (int i = 0; i < d.pointAt; ++i)
        integer += static_cast<char>('0' + d.digits[static_cast<std::size_t>(i)]);
    const auto first = integer.find_first_not_of('0');
    integer = first == std::string::npos ? "0" : integer.substr(first);
    std::string fraction;
    for (int i = 0; i < decimals; ++i) {
        const std::size_t at = static_cast<std::size_t>(d.pointAt + i);
        fraction += static_cast<char>('0' + (at < d.digits.size() ? d.digits[at] : 0));
    }
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !zero) ? "-" : "";
    out += integer;
    if (decimals > 0) out += mark + fraction;
    return out;
}

std::string OneDecimal(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    return Fixed(ExactDecimal(value), 1, '.');
}

std::string CsvValue(double value, char decimalMark) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    Decimal d = ExactDecimal(value);
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == 0)
        ++lead;
    if (lead < d.digits.size()) RoundAt(d, static_cast<int>(lead) + 4);
    return Fixed(d, 1, decimalMark);
}

} // namespace by_digits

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

// Every kind of double the export and the fields can meet, and the ones they cannot: each must give the
// reference's text, byte for byte, with either decimal mark.
std::vector<double> ValuesToCompare() {
    std::vector<double> values;
    const auto both = [&values](double v) {
        values.push_back(v);
        values.push_back(-v);
    };
    // What a flight's altitudes are: whole centimetres times 0.01, every one from 1 km below the ground
    // to 1.5 km above it, and the extremes of the centimetre count.
    for (int32_t cm = -100000; cm <= 150000; ++cm)
        values.push_back(cm * 0.01);
    for (const int32_t cm : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 999995,
                             999949, 9999949, 99999950})
        both(cm * 0.01);
    // Halves at every place the two roundings look at, and their neighbours below and above.
    for (int scale : {2, 20, 200, 2000, 20000, 200000}) {
        for (int64_t n = 1; n < 40000; n += (n < 2000 ? 1 : 37)) {
            const double half = static_cast<double>(2 * n + 1) / scale;
            for (const double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)})
                both(v);
        }
    }
    // Near each power of ten, where the count of significant digits changes.
    for (double p = 1e-3; p < 1e17; p *= 10) {
        for (const double f : {1.0, 0.99995, 0.9995, 0.995, 0.95, 0.5, 0.05, 0.005, 0.0005, 0.00005}) {
            double v = p * f;
            for (int step = 0; step < 4; ++step) {
                both(v);
                v = std::nextafter(v, 1e300);
            }
        }
    }
    // Extremes: zeros, the smallest and largest doubles, around 2^53 and 2^64.
    for (const double v : {0.0,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::epsilon(),
                           0.01,
                           0.1,
                           0.05,
                           0.95,
                           9999.5,
                           9999.95,
                           99999.5,
                           0x1p53,
                           0x1p53 - 1,
                           0x1p53 + 2,
                           0x1p52 + 0.5,
                           0x1p63,
                           0x1p64,
                           1e15 + 0.5,
                           1e16,
                           1e300,
                           0x1p-60,
                           0x1p-61,
                           0x1p-8,
                           3e-3,
                           7e-9}) {
        both(v);
        both(std::nextafter(v, 0.0));
        both(std::nextafter(v, 1e308));
    }
    for (const double v : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        both(v);
    // Random bit patterns over every exponent, and random values in a flight's range.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 50000; ++i)
        values.push_back(std::bit_cast<double>(next()));
    for (int i = 0; i < 100000; ++i) {
        const double unit = static_cast<double>(next() >> 11) * 0x1p-53;
        values.push_back((unit - 0.3) * std::pow(10.0, static_cast<double>(next() % 9) - 2));
    }
    return values;
}

TEST(Format, FastTextIsTheDigitByDigitTextForEveryValue) {
    int shown = 0;
    for (const double v : ValuesToCompare()) {
        const std::string one = FormatOneDecimal(v), oneWanted = by_digits::OneDecimal(v);
        const std::string csv = FormatCsvValue(v, ','), csvWanted = by_digits::CsvValue(v, ',');
        std::string appended = "x";
        AppendCsvValue(appended, v, '.');
        const bool same =
            one == oneWanted && csv == csvWanted && appended == "x" + by_digits::CsvValue(v, '.');
        if (!same && shown++ < 20) {
            char exact[64];
            std::snprintf(exact, sizeof exact, "%.17g", v);
            ADD_FAILURE() << exact << ": one decimal " << one << " (wanted " << oneWanted << "), csv " << csv
                          << " (wanted " << csvWanted << "), appended " << appended;
        }
    }
    EXPECT_EQ(shown, 0);
}

} // namespace
} // namespace alt
