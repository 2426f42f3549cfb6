#pragma once
// Version texts of the maker's packages: year, "." or "_", two-digit month, lower-case letter suffix
// ("2026.12d", "2026_12", "2026.12aa").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace alt::update {

struct PackageVersion {
    int Year = 0;
    int Month = 0;
    std::string Suffix; // lower-case letters, possibly empty

    // "%04d.%02d" followed by the suffix.
    std::string Text() const;
};

// Reads a version at `position`: four digits, "." or "_", two digits, then the run of "a".."z".
std::optional<PackageVersion> ParseVersion(std::string_view text, std::size_t position = 0);

// Negative, zero or positive. Year, then month, then the suffix: a longer suffix is newer ("aa" after
// "z"), suffixes of equal length compare byte by byte, and no suffix is older than any suffix.
int CompareVersions(const PackageVersion& a, const PackageVersion& b);

} // namespace alt::update
