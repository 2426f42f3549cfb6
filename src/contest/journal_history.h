#pragma once
// The journal's entries that concern a competitor or a round, oldest first, and each in words: who,
// when, what changed from what to what, and why.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/language.h"

namespace alt::contest {

struct HistoryFilter {
    std::optional<uint32_t> competitor;
    std::optional<int> round;
    std::optional<std::string> file; // one flight file's entries
};

// The entries that read, in journal order, that the filter lets through (all of them for an empty one).
std::vector<Json> JournalHistory(const std::string& folder, const HistoryFilter& filter);

// "2027-01-04T18:20:00 desk A, operator Kowalski: flight R2_Z17_... void (was valid), reason: ..."
std::string EntryInWords(const Json& entry, Language language);

} // namespace alt::contest
