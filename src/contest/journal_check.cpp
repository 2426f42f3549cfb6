/*
 * Replays the journal into the folder it describes and reports where the real folder differs.
 * CheckContestJournal first lists the chain's own faults, then feeds the readable entries in line
 * order to TakeEntry, where later entries overwrite what earlier ones told. The resulting Replay
 * is compared with the flights, their sidecars, the folder's own files and the published page.
 * Differences gather as findings and the check goes on; only a missing or unreadable journal ends
 * it early.
 */
#include "contest/journal_check.h"

#include <algorithm>
#include <map>
#include <optional>

#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "contest/manual_results.h"
#include "contest/penalties.h"
#include "contest/roster.h"
#include "contest/small_file.h"
#include "core/texts.h"
#include "files/flight_sidecar.h"

namespace alt::contest {

namespace {

struct FlightRecord {
    std::string sha256; // of the flight file's bytes
    Json state;         // SidecarState
    // The entry that last told of this flight; findings name it, and it shows whether a change may
    // have been cut short.
    std::size_t line = 0;
};

// The folder as the journal tells it.
struct Replay {
    std::map<std::string, FlightRecord> flights;
    // An empty digest is not the same as nothing: it says the file was absent or unreadable when
    // the entry was made.
    std::optional<std::string> roster, contest, manual, penalties; // digests; nothing when no entry told
    std::vector<std::string> heads;                                // the digest of every line, in order
};

// Null when the member is missing or no string. The pointer leads into the object, so copy the
// text if it must outlive the entry.
const std::string* StringMember(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

void TakeFolderState(Replay& replay, const Json& entry, std::size_t line) {
    // A folder state is a full account of the flights, so earlier records go: a flight already
    // gone when a break was recorded is no longer expected. The four file digests below are
    // replaced only where the entry has them.
    replay.flights.clear();
    if (const Json* flights = Member(entry, "flights"); flights && flights->is_array())
        for (const Json& flight : *flights) {
            const std::string* file = flight.is_object() ? StringMember(flight, "file") : nullptr;
            const std::string* sha = file ? StringMember(flight, "sha256") : nullptr;
            const Json* state = file ? Member(flight, "state") : nullptr;
            if (sha && state) replay.flights[*file] = {*sha, *state, line};
        }
    if (const std::string* sha = StringMember(entry, "roster_sha256")) replay.roster = *sha;
    if (const std::string* sha = StringMember(entry, "contest_sha256")) replay.contest = *sha;
    if (const std::string* sha = StringMember(entry, "manual_sha256")) replay.manual = *sha;
    if (const std::string* sha = StringMember(entry, "penalties_sha256")) replay.penalties = *sha;
}

void TakeEntry(Replay& replay, const Json& entry, std::size_t line) {
    const std::string& kind = entry["kind"].get_ref<const std::string&>();
    if (kind == "baseline" || kind == "break") {
        TakeFolderState(replay, entry, line);
        return;
    }
    // Entries are written before the change they tell of, so a flight that then failed to be added
    // is taken back by this kind. Erasing an unknown name does nothing.
    if (const std::string* file = StringMember(entry, "file"); file && kind == "flight_not_added") {
        replay.flights.erase(*file);
        return;
    }
    if (const std::string* file = StringMember(entry, "file"); file && Member(entry, "state")) {
        // Creates the record at the flight's first entry. An entry without "sha256" changes the
        // state only and keeps the digest already known.
        FlightRecord& record = replay.flights[*file];
        if (const std::string* sha = StringMember(entry, "sha256")) record.sha256 = *sha;
        record.state = entry["state"];
        record.line = line;
    }
    if (const std::string* sha = StringMember(entry, "roster_sha256")) replay.roster = *sha;
    if (const std::string* sha = StringMember(entry, "contest_sha256")) replay.contest = *sha;
    if (const std::string* sha = StringMember(entry, "manual_sha256")) replay.manual = *sha;
    if (const std::string* sha = StringMember(entry, "penalties_sha256")) replay.penalties = *sha;
}

const TextPair kNoJournal{TextId::JournalCheckNoJournal};
const TextPair kUnreadable{TextId::JournalCheckUnreadable};
const TextPair kAddedByHand{TextId::JournalCheckAddedByHand};
const TextPair kMissing{TextId::JournalCheckMissing};
const TextPair kChanged{TextId::JournalCheckChanged};
const TextPair kSidecarDigest{TextId::JournalCheckSidecarDigest};
const TextPair kSidecarStatus{TextId::JournalCheckSidecarStatus};
const TextPair kSidecarCorrection{TextId::JournalCheckSidecarCorrection};
const TextPair kSidecarOther{TextId::JournalCheckSidecarOther};
const TextPair kFileChanged{TextId::JournalCheckFileChanged};
const TextPair kPageHead{TextId::JournalCheckPageHead};
const TextPair kUnfinished{TextId::JournalCheckUnfinished};

// The text has to open the bracket that is closed here after the number.
std::string AtLine(const TextPair& text, std::size_t line, Language language) {
    return Tr(text, language) + std::to_string(line) + ")";
}

void CompareFile(JournalCheck& check, const std::optional<std::string>& expected, const std::string& folder,
                 const char* name, Language language) {
    const std::string now = FileSha256(PathInFolder(folder, name));
    // When no entry told of the file, it must be absent now. When one did, the digests must match,
    // so a file recorded with a digest and since deleted is reported too.
    if (expected ? *expected != now : !now.empty())
        check.findings.push_back({name, Tr(kFileChanged, language)});
}

void CompareSidecar(JournalCheck& check, const std::string& file, const Json& expected, const Json& now,
                    Language language) {
    if (expected == now) return;
    const auto differs = [&](const char* key) {
        const Json* a = Member(expected, key);
        const Json* b = Member(now, key);
        // A key on one side only counts as a difference, a key on neither does not. A state of a
        // flight without a sidecar has just "sidecar", so against a full one the digest, status
        // and correction all differ and three findings come out.
        return (a == nullptr) != (b == nullptr) || (a && *a != *b);
    };
    const std::string sidecar = file + ".json";
    bool named = false;
    if (differs("sha256")) {
        check.findings.push_back({sidecar, Tr(kSidecarDigest, language)});
        named = true;
    }
    if (differs("status") || differs("status_reason")) {
        check.findings.push_back({sidecar, Tr(kSidecarStatus, language)});
        named = true;
    }
    if (differs("correction")) {
        check.findings.push_back({sidecar, Tr(kSidecarCorrection, language)});
        named = true;
    }
    // For states that differ elsewhere, for example in the round alone, so that no difference
    // passes unreported.
    if (!named) check.findings.push_back({sidecar, Tr(kSidecarOther, language)});
}

// The head a published page carries: the text after kPageHeadMark up to the closing quote.
std::optional<std::string> PageHead(const std::string& folder) {
    const auto text = ReadSmallFile(PathInFolder(folder, "results.html"), kJournalLimit);
    // No page, or a page without the mark, means there is nothing to compare. A mark whose quote
    // never closes gives an empty head instead, which equals no line's digest and so is reported.
    if (!text) return std::nullopt;
    const std::string mark = "name=\"altimetr-journal-head\" content=\"";
    const std::size_t at = text->find(mark);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = text->find('"', at + mark.size());
    if (end == std::string::npos) return std::string();
    return text->substr(at + mark.size(), end - at - mark.size());
}

} // namespace

JournalCheck CheckContestJournal(const std::string& folder, Language language) {
    JournalCheck check;
    const JournalReading reading = ReadJournal(folder);
    check.head = reading.head;
    check.entries = reading.lines.size();
    if (!reading.present) {
        check.findings.push_back({kJournalFileName, Tr(kNoJournal, language)});
        return check;
    }
    if (!reading.readable) {
        check.findings.push_back({kJournalFileName, Tr(kUnreadable, language)});
        return check;
    }
    for (const JournalProblem& problem : reading.problems)
        check.findings.push_back({std::string(kJournalFileName) + ":" + std::to_string(problem.line),
                                  JournalProblemText(problem, language)});
    Replay replay;
    for (const JournalLine& line : reading.lines) {
        // Unreadable lines count here too, since a page may have been published while such a line
        // was the last. Their content is lost to the replay.
        replay.heads.push_back(TextSha256(line.text));
        if (line.entry) TakeEntry(replay, *line.entry, line.line);
    }
    const std::size_t lastLine = reading.lines.empty() ? 0 : reading.lines.back().line;
    const auto names = ListFlightFiles(folder);
    std::map<std::string, bool> seen;
    // A folder that cannot be listed is taken as having no flights, so the loop below reports each
    // recorded flight as missing.
    for (const std::string& name : names.value_or(std::vector<std::string>{})) {
        seen[name] = true;
        const auto record = replay.flights.find(name);
        if (record == replay.flights.end()) {
            check.findings.push_back({name, Tr(kAddedByHand, language)});
            continue;
        }
        const std::string path = PathInFolder(folder, name);
        if (FileSha256(path) != record->second.sha256)
            check.findings.push_back({name, AtLine(kChanged, record->second.line, language)});
        CompareSidecar(check, name, record->second.state, SidecarState(files::ReadSidecarFile(path)),
                       language);
    }
    // The other direction: flights recorded but not found. If the last line told of the flight,
    // the program may have stopped between writing the entry and the file, and the finding says
    // so.
    for (const auto& [name, record] : replay.flights)
        if (!seen.count(name))
            check.findings.push_back(
                {name, AtLine(kMissing, record.line, language) +
                           (record.line == lastLine ? Tr(kUnfinished, language) : std::string())});
    CompareFile(check, replay.roster, folder, kRosterFileName, language);
    CompareFile(check, replay.contest, folder, kContestFileName, language);
    CompareFile(check, replay.manual, folder, kManualResultsFileName, language);
    CompareFile(check, replay.penalties, folder, kPenaltiesFileName, language);
    // The head of any line will do, not just the last, because the journal may have grown since
    // the page was published.
    if (const auto head = PageHead(folder);
        head && std::find(replay.heads.begin(), replay.heads.end(), *head) == replay.heads.end())
        check.findings.push_back({"results.html", Tr(kPageHead, language)});
    return check;
}

} // namespace alt::contest
