// Any bytes as the texts a judge's folder holds besides the flights: the first byte picks the reader
// (manual-results.json or roster.csv), the rest is the file. Nothing may crash or throw; a manual-results
// file read whole is written back into a text that reads the same, and no entry read is lost or changed
// by the rewrite; a roster read without a problem is written back into a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "contest/manual_results.h"
#include "contest/roster.h"

namespace {

void ManualResultsText(std::string_view text) {
    const alt::contest::ManualResults read = alt::contest::ParseManualResultsText(text);
    // A file with a problem gives no result; every entry is either read or named.
    if (read.unreadable && (!read.results.empty() || !read.badEntries.empty())) __builtin_trap();
    if (!read.Whole()) {
        // Said in words, whatever was found.
        if (alt::contest::ManualResultsProblemText(read, alt::Language::Polish).empty()) __builtin_trap();
        return;
    }
    const alt::contest::ManualResults again =
        alt::contest::ParseManualResultsText(alt::contest::ManualResultsText(read.results));
    if (!again.Whole() || again.results != read.results) __builtin_trap();
}

void RosterText(std::string_view text) {
    const alt::contest::RosterParse read = alt::contest::ParseRoster(text);
    if (!read.problems.empty()) return;
    const alt::contest::RosterParse again = alt::contest::ParseRoster(alt::contest::RosterText(read.roster));
    if (!again.problems.empty() || again.roster != read.roster) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        ManualResultsText(text);
    else
        RosterText(text);
    return 0;
}
