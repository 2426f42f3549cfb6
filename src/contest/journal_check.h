#pragma once
// The check anyone can run on a contest folder: the contest rebuilt from its journal alone, compared
// with what the folder holds. It shows a flight file missing, added by hand or changed since its entry,
// a sidecar whose status, correction or digest no entry explains, the roster, the rules or the manual
// results changed without an entry, a broken chain, and a published page whose head is not the
// journal's. It cannot show a folder and journal rewritten consistently from the start: only a head
// printed or published before tells that.
#include <string>
#include <vector>

#include "core/language.h"

namespace alt::contest {

struct JournalFinding {
    std::string subject; // the file or "journal.jsonl, line N" it concerns
    std::string text;    // what does not agree, in words
};

struct JournalCheck {
    std::vector<JournalFinding> findings; // none: the folder is what its journal says
    std::string head;                     // the journal's head
    std::size_t entries = 0;
};

JournalCheck CheckContestJournal(const std::string& folder, Language language);

} // namespace alt::contest
