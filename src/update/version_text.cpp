/*
 * Turns package version texts into comparable year, month and suffix values and back, keeping no
 * state. Parsing drops the separator, so "2026_12d" is printed again as "2026.12d".
 */
#include "update/version_text.h"

#include <cstdio>

namespace alt::update {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

} // namespace

std::string PackageVersion::Text() const {
    char head[32];
    std::snprintf(head, sizeof head, "%04d.%02d", Year, Month);
    return head + Suffix;
}

std::optional<PackageVersion> ParseVersion(std::string_view text, std::size_t position) {
    // The position is tested first because the unsigned subtraction would wrap round for one past
    // the end.
    if (position > text.size() || text.size() - position < 7) return std::nullopt;
    const std::string_view v = text.substr(position);
    for (std::size_t i : {0, 1, 2, 3, 5, 6})
        if (!IsDigit(v[i])) return std::nullopt;
    if (v[4] != '.' && v[4] != '_') return std::nullopt;
    PackageVersion version;
    version.Year = (v[0] - '0') * 1000 + (v[1] - '0') * 100 + (v[2] - '0') * 10 + (v[3] - '0');
    version.Month = (v[5] - '0') * 10 + (v[6] - '0');
    std::size_t end = 7;
    // Whatever follows the letters is left unread, so a file name's "2026.12e.zip" gives the
    // suffix "e".
    while (end < v.size() && IsLowerLetter(v[end]))
        ++end;
    version.Suffix = std::string(v.substr(7, end - 7));
    return version;
}

int CompareVersions(const PackageVersion& a, const PackageVersion& b) {
    if (a.Year != b.Year) return a.Year - b.Year;
    if (a.Month != b.Month) return a.Month - b.Month;
    if (a.Suffix.size() == b.Suffix.size())
        return a.Suffix.compare(b.Suffix) < 0 ? -1 : (a.Suffix == b.Suffix ? 0 : 1);
    return a.Suffix.size() < b.Suffix.size() ? -1 : 1;
}

} // namespace alt::update
