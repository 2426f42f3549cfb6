/*
 * Writes doubles as fixed-point text by spelling out their decimal digits and rounding on those
 * digits, so that no binary arithmetic shifts a half. The public formatters answer NAN, INF or
 * -INF first, because the digit expansion takes finite values only. A finite value then passes
 * through ExactDecimal and Fixed, with an extra early rounding for CSV values, and with zero
 * trimming and grouping for chart marks.
 */
#include "core/format.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace alt {

namespace {

// The exact decimal digits of |value|: integer digits and fraction digits.
struct Decimal {
    std::vector<int> digits; // most significant first
    int pointAt = 0;         // number of integer digits
    bool negative = false;
};

Decimal ExactDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    // The largest double has 309 integer digits, so with the point and 80 decimals the text takes
    // 390 characters and the NUL.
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
    // A negative count leaves no digit to judge, so the value becomes zero; pointAt + 1 zeros keep
    // Fixed's integer reads in range.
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
    // The carry runs left through nines: 9.96 kept to two digits turns 9, 9 into 0, 0, then gets a
    // leading 1 and pointAt 2, which reads 10.0.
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
    // A value that rounds to zero loses its minus: -0.04 with one decimal gives 0.0.
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string out = (d.negative && !zero) ? "-" : "";
    out += integer;
    if (decimals > 0) out += mark + fraction;
    return out;
}

} // namespace

std::string FormatOneDecimal(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    return Fixed(ExactDecimal(value), 1, '.');
}

std::string FormatCsvValue(double value, char decimalMark) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    Decimal d = ExactDecimal(value);
    // Four significant digits first, then one decimal.
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == 0)
        ++lead;
    // Rounding twice can show: 0.049996 becomes 0.05 here and then 0.1, where a single rounding
    // would give 0.0. Zero has no leading digit and skips this step.
    if (lead < d.digits.size()) RoundAt(d, static_cast<int>(lead) + 4);
    return Fixed(d, 1, decimalMark);
}

std::string FormatMark(double value, int maxDecimals, int minDecimals) {
    if (!std::isfinite(value)) return FormatOneDecimal(value);
    std::string s = Fixed(ExactDecimal(value), maxDecimals, '.');
    // The sign is set aside so that grouping counts digits only; otherwise -123 would get a comma
    // right after its minus.
    std::string sign;
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    std::string integer = s.substr(0, s.find('.'));
    std::string fraction = s.find('.') == std::string::npos ? "" : s.substr(s.find('.') + 1);
    // With maxDecimals 2 and minDecimals 0, 1234.5 arrives as 1234.50 and ends as 1,234.5.
    while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string grouped;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped += ',';
        grouped += integer[i];
    }
    return sign + grouped + (fraction.empty() ? "" : "." + fraction);
}

} // namespace alt
