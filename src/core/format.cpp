#include "core/format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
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

std::string CsvValueByDigits(double value, char decimalMark) {
    Decimal d = ExactDecimal(value);
    // Four significant digits first, then one decimal.
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == 0)
        ++lead;
    if (lead < d.digits.size()) RoundAt(d, static_cast<int>(lead) + 4);
    return Fixed(d, 1, decimalMark);
}

const char* NotFiniteText(double value) {
    return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
}

// The same roundings on the exact binary value, with integers: |value| = mantissa * 2^exponent. Both ways
// round the exact value half away from zero; this one covers the magnitudes a flight meets (below 2^53,
// and not so small that the scaled value would leave 128 bits), the digit way the rest.
#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;

struct Binary {
    uint64_t mantissa = 0;
    int exponent = 0; // mantissa has no factor 2 left when exponent < 0
};

constexpr int kMaxShift = 60;

std::optional<Binary> Decompose(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    Binary b;
    b.mantissa = bits & ((uint64_t{1} << 52) - 1);
    b.exponent = field == 0 ? -1074 : field - 1075;
    if (field != 0) b.mantissa |= uint64_t{1} << 52;
    if (b.mantissa == 0) return Binary{0, 0};
    const int zeros = std::countr_zero(b.mantissa);
    b.mantissa >>= zeros;
    b.exponent += zeros;
    // Below 2^53, and a shift that 128-bit arithmetic holds.
    if (b.exponent > 0 && (b.exponent >= 53 || (b.mantissa >> (53 - b.exponent)) != 0)) return std::nullopt;
    if (b.exponent < -kMaxShift) return std::nullopt;
    return b;
}

constexpr uint64_t PowerOfTen(int n) {
    uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// round(|value| * 10^places), halves away from zero; places from -16 to 5.
uint64_t RoundScaled(const Binary& b, int places) {
    Wide numerator = b.mantissa;
    if (places > 0) numerator *= PowerOfTen(places);
    if (b.exponent > 0) numerator <<= b.exponent;
    const int shift = b.exponent < 0 ? -b.exponent : 0;
    if (places >= 0) {
        if (shift == 0) return static_cast<uint64_t>(numerator);
        return static_cast<uint64_t>((numerator + (Wide{1} << (shift - 1))) >> shift);
    }
    const Wide denominator = Wide{PowerOfTen(-places)} << shift;
    const Wide quotient = numerator / denominator;
    const Wide remainder = numerator - quotient * denominator;
    return static_cast<uint64_t>(quotient + (2 * remainder >= denominator ? 1 : 0));
}

// A whole number of tenths as text: "-12.3", the sign only when something is left of it.
void AppendTenths(std::string& out, uint64_t tenths, bool negative, char mark) {
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* at = end;
    *--at = static_cast<char>('0' + tenths % 10);
    *--at = mark;
    uint64_t whole = tenths / 10;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (negative && tenths != 0) *--at = '-';
    out.append(at, end);
}

int DigitCount(uint64_t n) {
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// The CSV value in tenths: four significant digits first (half away from zero), then one decimal
// (half away from zero again, on the rounded value).
uint64_t CsvTenths(const Binary& b) {
    if (b.mantissa == 0) return 0;
    const Wide one = Wide{1} << (b.exponent < 0 ? -b.exponent : 0); // 1.0 at the binary point
    const Wide scaled = Wide{b.mantissa} << (b.exponent > 0 ? b.exponent : 0);
    int places; // decimals kept by the first rounding; negative: whole tens, hundreds, ...
    if (scaled >= one) {
        places = 4 - DigitCount(static_cast<uint64_t>(scaled / one));
    } else if (scaled * 10 >= one) {
        places = 4; // 0.1 to 1
    } else if (scaled * 100 >= one) {
        places = 5; // 0.01 to 0.1
    } else {
        return 0; // four digits below 0.01 never reach 0.05
    }
    const uint64_t kept = RoundScaled(b, places);
    if (places <= 1) return kept * PowerOfTen(1 - places);
    const uint64_t unit = PowerOfTen(places - 1);
    return kept / unit + (kept % unit >= unit / 2 ? 1 : 0);
}
#endif

} // namespace

std::string FormatOneDecimal(double value) {
    if (!std::isfinite(value)) return NotFiniteText(value);
#if defined(__SIZEOF_INT128__)
    if (const auto b = Decompose(value)) {
        std::string out;
        AppendTenths(out, RoundScaled(*b, 1), std::signbit(value), '.');
        return out;
    }
#endif
    return Fixed(ExactDecimal(value), 1, '.');
}

void AppendCsvValue(std::string& out, double value, char decimalMark) {
    if (!std::isfinite(value)) {
        out += NotFiniteText(value);
        return;
    }
#if defined(__SIZEOF_INT128__)
    if (const auto b = Decompose(value)) {
        AppendTenths(out, CsvTenths(*b), std::signbit(value), decimalMark);
        return;
    }
#endif
    out += CsvValueByDigits(value, decimalMark);
}

std::string FormatCsvValue(double value, char decimalMark) {
    std::string out;
    AppendCsvValue(out, value, decimalMark);
    return out;
}
std::string FormatMark(double value, int maxDecimals, int minDecimals) {
    if (!std::isfinite(value)) return FormatOneDecimal(value);
    std::string s = Fixed(ExactDecimal(value), maxDecimals, '.');
    std::string sign;
    if (!s.empty() && s[0] == '-') {
        sign = "-";
        s.erase(0, 1);
    }
    std::string integer = s.substr(0, s.find('.'));
    std::string fraction = s.find('.') == std::string::npos ? "" : s.substr(s.find('.') + 1);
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
