/*
 * Builds, parses and orders the file names of flights. The parser eats a string_view from the
 * front, its helpers moving the view only when they succeed, and accepts a name only if nothing is
 * left over. The ordering parses each name too, to compare the part before the copy suffix first
 * and the copy as a number after it.
 */
#include "contest/flight_name.h"

#include <cctype>
#include <tuple>

namespace alt::contest {

namespace {

// Must stay lower case: HasFlightExtension lowers only the name's characters before comparing.
constexpr std::string_view kExtension = ".alt";

// Whole digits of a number at the start of `text`, at least `minDigits` of them, up to `largest`;
// `text` moves past them.
std::optional<uint32_t> TakeNumber(std::string_view& text, std::size_t minDigits, uint32_t largest) {
    std::size_t digits = 0;
    uint64_t value = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + static_cast<uint64_t>(text[digits] - '0');
        // Testing after each digit keeps `value` at or below `largest` before the next
        // multiplication, so a long run of digits cannot overflow. Leading zeros count as digits:
        // "007" meets a minimum of three and gives 7.
        if (value > largest) return std::nullopt;
        ++digits;
    }
    if (digits < minDigits || digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return static_cast<uint32_t>(value);
}

bool TakeText(std::string_view& text, std::string_view expected) {
    if (text.substr(0, expected.size()) != expected) return false;
    text.remove_prefix(expected.size());
    return true;
}

// A contest name without its copy suffix and extension, so that a taken name sorts right after the
// name it repeats; any other name whole.
struct SortKey {
    // A view into the caller's file name, so a key must not outlive that string.
    std::string_view stem;
    int copy = 1;
};
SortKey SortKeyOf(std::string_view fileName) {
    const auto name = ParseFlightFileName(fileName);
    if (!name) return {fileName, 1};
    std::size_t tail = kExtension.size();
    // For a name ending in "-12.alt" the tail is 4 + 2 + 1 = 7 characters.
    if (name->copy >= 2) tail += std::to_string(name->copy).size() + 1;
    return {fileName.substr(0, fileName.size() - tail), name->copy};
}

} // namespace

int CopyOfFlightFile(std::string_view fileName) {
    return SortKeyOf(fileName).copy;
}

bool FlightFileBefore(std::string_view a, std::string_view b) {
    const SortKey x = SortKeyOf(a), y = SortKeyOf(b);
    // The whole name breaks the last tie, so two names that differ only in ".alt" and ".ALT" still
    // have a fixed order.
    return std::tie(x.stem, x.copy, a) < std::tie(y.stem, y.copy, b);
}

bool HasFlightExtension(std::string_view fileName) {
    // A bare ".alt" is refused, since nothing would stand before the extension.
    if (fileName.size() <= kExtension.size()) return false;
    const std::string_view tail = fileName.substr(fileName.size() - kExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i]) return false;
    return true;
}

std::string FlightFileName(const FlightName& name) {
    std::string competitor = std::to_string(name.competitor);
    // Pads only: 7 becomes "007", while 1234 keeps its four digits.
    if (competitor.size() < 3) competitor.insert(0, 3 - competitor.size(), '0');
    std::string text = "R" + std::to_string(name.round) + "_Z" + competitor + "_S" +
                       std::to_string(name.serial) + "_" + CompactText(name.readAt);
    if (name.copy >= 2) text += "-" + std::to_string(name.copy);
    return text + std::string(kExtension);
}

std::optional<FlightName> ParseFlightFileName(std::string_view text) {
    if (!HasFlightExtension(text)) return std::nullopt;
    text.remove_suffix(kExtension.size());
    FlightName name;
    // The round may be missing as a whole, but once "R" is taken its number and underscore are
    // required.
    if (TakeText(text, "R")) {
        const auto round = TakeNumber(text, 1, kLargestRound);
        if (!round || !TakeText(text, "_")) return std::nullopt;
        name.round = static_cast<int>(*round);
    }
    if (!TakeText(text, "Z")) return std::nullopt;
    const auto competitor = TakeNumber(text, 3, kLargestNumber);
    if (!competitor || !TakeText(text, "_S")) return std::nullopt;
    const auto serial = TakeNumber(text, 1, kLargestNumber);
    // 15 is the length of YYYYMMDD-HHMMSS: 8 + 1 + 6.
    if (!serial || !TakeText(text, "_") || text.size() < 15) return std::nullopt;
    const auto readAt = ParseCompactText(text.substr(0, 15));
    if (!readAt) return std::nullopt;
    text.remove_prefix(15);
    if (TakeText(text, "-")) {
        const auto copy = TakeNumber(text, 1, kLargestNumber);
        // The first file of a name has no suffix, so "-0" and "-1" make it no contest name.
        if (!copy || *copy < 2) return std::nullopt;
        name.copy = static_cast<int>(*copy);
    }
    if (!text.empty()) return std::nullopt;
    name.competitor = *competitor;
    name.serial = *serial;
    name.readAt = *readAt;
    return name;
}

} // namespace alt::contest
