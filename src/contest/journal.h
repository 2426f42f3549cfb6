#pragma once
// The contest's journal: journal.jsonl in the folder, one JSON object a line, only ever appended. Every
// change to the contest adds one entry before it is made, under the folder's lock, so that the journal
// tells how the folder came to hold what it holds. Each entry names its sequence number, the time (UTC
// and local), the desk and the operator, the reason when one was given, and the SHA-256 of the line
// before it: an entry removed, reordered or edited breaks the chain.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/language.h"
#include "files/flight_sidecar.h"
#include "platform/file_writes.h"

namespace alt::contest {

inline constexpr const char* kJournalFileName = "journal.jsonl";
// One line is an entry of a few hundred bytes; a rules change carries contest.json before and after, and
// the record of an older folder every flight it held.
inline constexpr std::size_t kLongestJournalLine = 8 * 1024 * 1024;
// JSON values in one line: a flight's state is about a dozen.
inline constexpr std::size_t kMostJournalLineValues = 1000000;
// A journal larger than this is not read (a contest writes a few thousand entries).
inline constexpr std::size_t kJournalLimit = 256 * 1024 * 1024;
// The name written for a desk or an operator nobody named.
inline constexpr const char* kUnnamed = "unnamed";

// Who makes the changes of this process: the desk (a laptop at the field) and its operator.
struct JournalActor {
    std::string desk;
    std::string operatorName;
};
// Empty names become kUnnamed; each is cut to kLongestReason bytes.
void SetJournalActor(const JournalActor& actor);
JournalActor CurrentJournalActor();

// What a change adds: its kind ("flight_added", "status", ...), what it changed, and the reason.
struct JournalEntry {
    std::string kind;
    Json details = Json::object();
    std::string reason;
};

enum class JournalOutcome {
    Written,
    CannotWrite, // the journal refused the entry (a full disc, a link or folder under its name): the
                 // change must not be made (JournalCannotWriteText)
    NeedsReason, // the results are signed off: a judge's change is a jury decision and needs its reason
};

// Adds `entry` to the folder's journal; the caller holds the folder's lock and makes its change only
// when the entry was written. A folder without a journal first gets an entry recording what it holds;
// a journal found broken gets an entry recording the break. After a sign-off a change is marked a jury
// decision, and a status, correction, accepted change or manual result without a reason is refused.
// The one call every change of the contest makes.
// `calls`: the write's system calls (a test makes them fail or stop the program).
JournalOutcome AppendJournalEntry(const std::string& folder, const JournalEntry& entry,
                                  const platform::WriteCalls& calls = platform::SystemWriteCalls());

enum class JournalFault {
    NotJson,    // the line is no JSON object of ours (a line cut short, an edit by hand)
    Gap,        // its sequence number does not follow the one before (an entry removed or reordered)
    BrokenLink, // its "previous" is not the digest of the line before (a line before it edited or removed)
    TooLong,    // longer than kLongestJournalLine
};

struct JournalProblem {
    std::size_t line = 0; // from 1
    JournalFault fault = JournalFault::NotJson;
    bool operator==(const JournalProblem&) const = default;
};

struct JournalLine {
    std::size_t line = 0;
    std::string text;
    std::optional<Json> entry; // nothing when the line does not read
};

struct JournalReading {
    bool present = false; // the folder has a journal
    bool readable = true; // false: it is there but cannot be read (too large, not a file)
    std::vector<JournalLine> lines;
    std::vector<JournalProblem> problems; // in line order
    std::string head;                     // SHA-256 of the last line; empty for none
    uint64_t lastSequence = 0;
    bool endsInNewline = true;
};

JournalReading ReadJournal(const std::string& folder);
// The head of the folder's journal (the digest of its last entry), or empty.
std::string JournalHead(const std::string& folder);

// "journal.jsonl, line 4: the entry does not follow the one before (an entry removed or moved)".
std::string JournalProblemText(const JournalProblem& problem, Language language);
std::string JournalCannotWriteText(Language language);
// Why the folder's journal would refuse a change now: the sign-off's need of a reason, else a write.
std::string JournalRefusalText(const std::string& folder, Language language);

// A page's HTML with the journal's head in a <meta name="altimetr-journal-head"> after its charset.
std::string WithJournalHead(const std::string& html, const std::string& head);

// SHA-256 of a text (of a file's bytes), hex.
std::string TextSha256(std::string_view text);
// The digest of a file in the folder; empty when it is missing or cannot be read.
std::string FileSha256(const std::string& path);

// What the journal records of a flight's sidecar: its image digest, status and reason, correction and
// round; what verify compares the sidecar with.
Json SidecarState(const std::optional<files::FlightSidecar>& sidecar);
// "valid", "void", "no_data" or "old".
std::string StatusName(const files::FlightSidecar& sidecar);

} // namespace alt::contest
