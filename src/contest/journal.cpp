/*
 * Appends digest-linked lines to a folder's journal and reads them back with the faults found in
 * the chain. AppendJournalEntry reads the whole journal through JournalWriter, continues from its
 * last sequence number and head, gathers a baseline or break entry when one is due together with
 * the caller's entry, and hands them over as one append. ReadJournal checks each readable line
 * against the line before it. Both sides digest a line without its newline, and that must stay so.
 * Nothing here takes the folder's lock: two unlocked writers could link to the same head.
 */
#include "contest/journal.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/manual_results.h"
#include "contest/penalties.h"
#include "contest/read_time.h"
#include "contest/roster.h"
#include "contest/sign_off.h"
#include "contest/small_file.h"
#include "core/log.h"
#include "core/sha256.h"
#include "core/texts.h"
#include "platform/append_file.h"
#include "platform/file_system.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-journal";

std::mutex& ActorMutex() {
    static std::mutex mutex;
    return mutex;
}
// Trims spaces and tabs only, so "  Desk 1 " becomes "Desk 1" and a name of blanks alone becomes
// kUnnamed.
std::string NameOrUnnamed(std::string name) {
    const auto first = name.find_first_not_of(" \t");
    const auto last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    return name.empty() ? std::string(kUnnamed) : files::ClippedReason(name);
}

// An unset variable gives a null pointer, which must not reach std::string; unset and blank both
// end as kUnnamed.
std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return NameOrUnnamed(value ? std::string(value) : std::string());
}

// Until a program names them, the names come from ALTIMETR_DESK and ALTIMETR_OPERATOR (so that a module
// loaded by altimetr-cli, with its own copy of this code, names the same desk).
JournalActor& Actor() {
    // Built on the first call, so the environment is read once. The reference leads to state
    // shared by the process: use it only while holding ActorMutex, as both callers do.
    static JournalActor actor{FromEnvironment("ALTIMETR_DESK"), FromEnvironment("ALTIMETR_OPERATOR")};
    return actor;
}

// The calendar of a moment in UTC, without the C library's shared buffer.
std::string UtcText(std::time_t moment) {
    const long long seconds = static_cast<long long>(moment);
    long long days = seconds / 86400, rest = seconds % 86400;
    // Division cuts toward zero, so a moment before 1970 leaves a negative rest. For -1 the rest
    // becomes 86399 and the day -1: 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date (proleptic Gregorian).
    days += 719468;
    // Days now count from 1 March of year 0, so a leap day falls at the end of its counting year.
    // For 2024-02-29, day 19782 has become 739250: era 5, day of era 8765, year of era 23, day of
    // year 365.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and 153 is the length of five months from March on. Day of
    // year 365 gives mp 11, so day 365 - 337 + 1 = 29 and month 2.
    const long long mp = (5 * dayOfYear + 2) / 153;
    ReadTime t;
    t.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the counting year that began the March before, hence the
    // added one: 23 + 2000 + 1 = 2024.
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return IsoText(t) + "Z";
}

// The gate for JournalLine::entry: later code reads "seq", "previous" and "kind" of an entry
// without testing them again. A negative or fractional "seq" fails here, and the line is then
// reported as NotJson.
bool IsEntry(const Json& value) {
    if (!value.is_object()) return false;
    const Json* format = Member(value, "format");
    const Json* sequence = Member(value, "seq");
    const Json* previous = Member(value, "previous");
    const Json* kind = Member(value, "kind");
    return format && format->is_string() && format->get_ref<const std::string&>() == kFormat && sequence &&
           sequence->is_number_unsigned() && previous && previous->is_string() && kind && kind->is_string();
}

// Every flight file of the folder with its digest and its sidecar's state, and the digests of the
// folder's own files: what a folder made before the journal held when its first change comes.
Json FolderState(const std::string& folder) {
    // A folder that cannot be listed leaves this array empty, just like a folder without flights.
    Json flights = Json::array();
    if (const auto names = ListFlightFiles(folder)) {
        for (const std::string& name : *names) {
            const std::string path = PathInFolder(folder, name);
            flights.push_back({{"file", name},
                               {"sha256", FileSha256(path)},
                               {"state", SidecarState(files::ReadSidecarFile(path))}});
        }
    }
    return {{"flights", std::move(flights)},
            {"roster_sha256", FileSha256(PathInFolder(folder, kRosterFileName))},
            {"contest_sha256", FileSha256(PathInFolder(folder, kContestFileName))},
            {"manual_sha256", FileSha256(PathInFolder(folder, kManualResultsFileName))},
            {"penalties_sha256", FileSha256(PathInFolder(folder, kPenaltiesFileName))}};
}

// Keeps a new, empty folder from getting a baseline entry. A missing file has an empty digest, so
// one digest that is not empty is enough to count as content.
bool FolderHasContent(const std::string& folder) {
    const Json state = FolderState(folder);
    return !state["flights"].empty() || !state["roster_sha256"].get_ref<const std::string&>().empty() ||
           !state["contest_sha256"].get_ref<const std::string&>().empty() ||
           !state["manual_sha256"].get_ref<const std::string&>().empty() ||
           !state["penalties_sha256"].get_ref<const std::string&>().empty();
}

const char* FaultName(JournalFault fault) {
    switch (fault) {
    case JournalFault::NotJson:
        return "not_json";
    case JournalFault::Gap:
        return "gap";
    case JournalFault::BrokenLink:
        return "broken_link";
    case JournalFault::TooLong:
        return "too_long";
    }
    // Reached only by a value outside the enum; the switch covers the four named faults.
    return "not_json";
}

// The lines the journal's break entries already record.
std::vector<std::size_t> RecordedBreaks(const JournalReading& reading) {
    // Line numbers can serve as keys because the journal is only appended to, so a recorded line
    // keeps its number. The fault's name is not compared.
    std::vector<std::size_t> lines;
    for (const JournalLine& line : reading.lines) {
        if (!line.entry) continue;
        const Json* kind = Member(*line.entry, "kind");
        const Json* problems = Member(*line.entry, "problems");
        if (!kind || *kind != "break" || !problems || !problems->is_array()) continue;
        for (const Json& problem : *problems)
            if (const Json* at = problem.is_object() ? Member(problem, "line") : nullptr;
                at && at->is_number_unsigned())
                lines.push_back(at->get<std::size_t>());
    }
    return lines;
}

// One sign-off anywhere in the readable lines is enough, and no later entry cancels it.
bool SignedOff(const JournalReading& reading) {
    for (const JournalLine& line : reading.lines)
        if (line.entry && (*line.entry)["kind"] == "signoff") return true;
    return false;
}

// The judge's changes that take a reason; the roster, the rules and the round take none.
bool NeedsJuryReason(const std::string& kind) {
    return kind == "status" || kind == "correction" || kind == "accepted_change" || kind == "manual_result" ||
           kind == "penalty";
}

// Builds the new lines in memory and writes them together. The order is Start once, then Add for
// each entry, then Write; without Start an existing journal would be continued from sequence 1
// with an empty link. Each Add moves the sequence and head on, so a second entry links to the
// first before either is on disc.
class JournalWriter {
  public:
    explicit JournalWriter(const std::string& folder)
        : path_(PathInFolder(folder, kJournalFileName)), reading_(ReadJournal(folder)) {}

    const JournalReading& Reading() const { return reading_; }

    // The entry as its line, linked to the line before it.
    void Add(const JournalEntry& entry) {
        const JournalActor actor = CurrentJournalActor();
        const std::time_t now = std::time(nullptr);
        Json line = {{"format", std::string(kFormat)},
                     {"seq", ++sequence_},
                     {"utc", UtcText(now)},
                     {"local", IsoText(LocalReadTime(now))},
                     {"desk", actor.desk},
                     {"operator", actor.operatorName},
                     {"kind", entry.kind}};
        // Details cannot replace the fields set above, such as "seq" or "desk". A "reason" among
        // them gives way to the entry's own when that is not empty, and "previous" is overwritten
        // below in any case.
        for (auto it = entry.details.begin(); it != entry.details.end(); ++it)
            if (!line.contains(it.key())) line[it.key()] = it.value();
        if (!entry.reason.empty()) line["reason"] = files::ClippedReason(entry.reason);
        line["previous"] = head_;
        // The digest must be of exactly the text that is appended, taken before the newline,
        // because ReadJournal cuts the line at the newline and digests the rest.
        const std::string text = DumpJson(line);
        head_ = TextSha256(text);
        pending_ += text;
        pending_ += '\n';
    }

    // Call only for a journal that is absent or was read; an unreadable one gives sequence 0 and
    // an empty head, which would begin a second chain.
    void Start() {
        sequence_ = reading_.lastSequence;
        head_ = reading_.head;
        // A line cut short by a stopped program stays as it is, on a line of its own.
        if (!reading_.endsInNewline) pending_ += '\n';
    }

    JournalOutcome Write(const platform::WriteCalls& calls) {
        // Bounds the whole append, not one line: three times 8 MiB is 24 MiB. Above that nothing
        // is written.
        if (pending_.size() > kLongestJournalLine * 3) return JournalOutcome::CannotWrite;
        return platform::AppendToFile(path_,
                                      {reinterpret_cast<const uint8_t*>(pending_.data()), pending_.size()},
                                      calls) == platform::FileOutcome::Done
                   ? JournalOutcome::Written
                   : JournalOutcome::CannotWrite;
    }

  private:
    std::string path_;
    JournalReading reading_;
    // The number of the last line added, so the next Add uses one more.
    uint64_t sequence_ = 0;
    // Digest of the line that the next one will follow, on disc or still pending.
    std::string head_;
    // Finished lines with their newlines, not yet on disc.
    std::string pending_;
};

const TextPair kNotJson{TextId::JournalNotJson};
const TextPair kGap{TextId::JournalGap};
const TextPair kBrokenLink{TextId::JournalBrokenLink};
const TextPair kTooLong{TextId::JournalTooLong};
const TextPair kNeedsReason{TextId::JournalNeedsReason};
const TextPair kLine{TextId::JournalLine};
const TextPair kCannotWriteJournal{TextId::JournalCannotWriteJournal};

} // namespace

void SetJournalActor(const JournalActor& actor) {
    const std::lock_guard guard(ActorMutex());
    Actor() = {NameOrUnnamed(actor.desk), NameOrUnnamed(actor.operatorName)};
}

JournalActor CurrentJournalActor() {
    // The copy returned is made while the lock is held, so the desk and operator always come from
    // the same setting.
    const std::lock_guard guard(ActorMutex());
    return Actor();
}

std::string TextSha256(std::string_view text) {
    return Sha256Hex({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::string FileSha256(const std::string& path) {
    if (!platform::StatusOf(path)) return {};
    const auto text = ReadSmallFile(path, kJournalLimit);
    return text ? TextSha256(*text) : std::string();
}

// A void outranks the mark: a voided flight that is also marked Old gives "void". SidecarState
// chooses the reason by the same rule, so status and reason belong together.
std::string StatusName(const files::FlightSidecar& sidecar) {
    if (sidecar.voided) return "void";
    if (sidecar.mark == files::FlightMark::NoData) return "no_data";
    if (sidecar.mark == files::FlightMark::Old) return "old";
    return "valid";
}

Json SidecarState(const std::optional<files::FlightSidecar>& sidecar) {
    if (!sidecar) return {{"sidecar", false}};
    Json state = {{"sidecar", true},
                  {"sha256", sidecar->imageSha256},
                  {"status", StatusName(*sidecar)},
                  {"status_reason", sidecar->voided ? sidecar->voidReason : sidecar->markReason}};
    // Without a round or a correction the key stays, with null as its value. The check compares
    // states key by key and treats a missing key as a difference, so new states should keep this
    // shape.
    state["round"] = sidecar->round ? Json(*sidecar->round) : Json();
    state["correction"] = sidecar->correction ? Json{{"competitor", sidecar->correction->competitor},
                                                     {"round", sidecar->correction->round}}
                                              : Json();
    return state;
}

// Goes through the file once, carrying the digest of the line before and the sequence of the last
// readable entry. A bad line adds a problem and reading continues, so one fault does not hide
// those after it.
JournalReading ReadJournal(const std::string& folder) {
    JournalReading reading;
    const std::string path = PathInFolder(folder, kJournalFileName);
    if (!platform::StatusOf(path)) return reading;
    reading.present = true;
    const auto text = ReadSmallFile(path, kJournalLimit);
    if (!text) {
        reading.readable = false;
        return reading;
    }
    // An empty file counts as ended, so that Start puts no blank line in front of the first entry.
    reading.endsInNewline = text->empty() || text->back() == '\n';
    std::size_t start = 0, number = 0;
    std::string previousDigest;
    std::optional<uint64_t> previousSequence;
    bool first = true;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // A last line without a newline runs to the end of the text; start then lies past the end
        // and the loop stops.
        if (end == std::string::npos) end = text->size();
        JournalLine line;
        line.line = ++number;
        line.text = text->substr(start, end - start);
        start = end + 1;
        if (line.text.size() > kLongestJournalLine) {
            reading.problems.push_back({line.line, JournalFault::TooLong});
        } else if (auto value = ParseJson(line.text, kMostJournalLineValues); value && IsEntry(*value)) {
            line.entry = std::move(value);
            const uint64_t sequence = (*line.entry)["seq"].get<uint64_t>();
            const std::string& previous = (*line.entry)["previous"].get_ref<const std::string&>();
            // One fault at most is given per entry, the link before the number. The first line
            // must have an empty "previous" and sequence 1. An entry numbered 9 right after 7 is a
            // Gap only if its link holds; otherwise it is a BrokenLink. When only unreadable lines
            // came before, any number is accepted, since there is none to compare with.
            if (previous != previousDigest && !(first && previous.empty()))
                reading.problems.push_back({line.line, JournalFault::BrokenLink});
            else if (previousSequence ? sequence != *previousSequence + 1 : sequence != 1 && first)
                reading.problems.push_back({line.line, JournalFault::Gap});
            previousSequence = sequence;
            // Keeps the highest number seen, not the latest: after 4 and then 2 it stays 4.
            reading.lastSequence = std::max(reading.lastSequence, sequence);
        } else {
            reading.problems.push_back({line.line, JournalFault::NotJson});
        }
        first = false;
        previousDigest = TextSha256(line.text);
        reading.lines.push_back(std::move(line));
    }
    reading.head = previousDigest;
    return reading;
}

// A page without exactly this charset line comes back unchanged. PageHead in the journal check
// searches for the same name and content text, so change the two together.
std::string WithJournalHead(const std::string& html, const std::string& head) {
    const std::string charset = "<meta charset=\"utf-8\">\n";
    const std::size_t at = html.find(charset);
    if (at == std::string::npos) return html;
    std::string out = html;
    out.insert(at + charset.size(), "<meta name=\"altimetr-journal-head\" content=\"" + head + "\">\n");
    return out;
}

std::string JournalHead(const std::string& folder) {
    return ReadJournal(folder).head;
}

JournalOutcome AppendJournalEntry(const std::string& folder, const JournalEntry& entry,
                                  const platform::WriteCalls& calls) {
    JournalWriter writer(folder);
    const JournalReading& reading = writer.Reading();
    // Must come before Start: an unreadable journal has no head or last sequence to continue from.
    if (reading.present && !reading.readable) {
        ALT_LOG(Contest, Error) << "journal of " << folder << " cannot be read; " << entry.kind
                                << " not added";
        return JournalOutcome::CannotWrite;
    }
    writer.Start();
    // A folder made before the journal: what it holds now is where the journal starts.
    if (!reading.present || reading.lines.empty()) {
        // Works because the caller has not made its change yet, so the state is the one before it.
        // The baseline takes sequence 1 and the caller's entry 2; in an empty folder the caller's
        // entry takes 1. A journal file without lines is treated as no journal.
        if (FolderHasContent(folder)) writer.Add({"baseline", FolderState(folder), {}});
    } else {
        // A break found is recorded once, and the journal goes on after it; the lines stay as they are.
        const std::vector<std::size_t> recorded = RecordedBreaks(reading);
        Json problems = Json::array();
        for (const JournalProblem& problem : reading.problems)
            if (std::find(recorded.begin(), recorded.end(), problem.line) == recorded.end())
                problems.push_back({{"line", problem.line}, {"fault", FaultName(problem.fault)}});
        if (!problems.empty()) {
            // The break carries the folder's state as a baseline does, so a replay starts afresh
            // from it instead of relying on the damaged lines.
            Json details = FolderState(folder);
            details["problems"] = std::move(problems);
            writer.Add({"break", std::move(details), {}});
        }
    }
    // Looks at the journal as it was read, so the entry that records the first sign-off is not
    // itself held to this rule.
    if (IsContestChange(entry.kind) && SignedOff(reading)) {
        if (entry.reason.empty() && NeedsJuryReason(entry.kind)) {
            ALT_LOG(Contest, Info) << "journal: " << entry.kind
                                   << " after the sign-off needs the jury's reason";
            // Returns before Write, so a baseline or break gathered above is dropped as well; the
            // next append works it out again.
            return JournalOutcome::NeedsReason;
        }
        JournalEntry decision = entry;
        decision.details["jury_decision"] = true;
        writer.Add(decision);
    } else {
        writer.Add(entry);
    }
    const JournalOutcome outcome = writer.Write(calls);
    if (outcome == JournalOutcome::Written) {
        ALT_LOG(Contest, Info) << "journal of " << folder << ": " << entry.kind << " added";
    } else {
        ALT_LOG(Contest, Error) << "journal of " << folder << ": " << entry.kind << " refused";
    }
    return outcome;
}

std::string JournalProblemText(const JournalProblem& problem, Language language) {
    const TextPair* what = &kNotJson;
    if (problem.fault == JournalFault::Gap) what = &kGap;
    if (problem.fault == JournalFault::BrokenLink) what = &kBrokenLink;
    if (problem.fault == JournalFault::TooLong) what = &kTooLong;
    return std::string(kJournalFileName) + Tr(kLine, language) + std::to_string(problem.line) + ": " +
           Tr(*what, language);
}

// Reads the journal anew. One that cannot be read has no lines, so it gets the text about writing.
std::string JournalRefusalText(const std::string& folder, Language language) {
    return SignedOff(ReadJournal(folder)) ? Tr(kNeedsReason, language) : JournalCannotWriteText(language);
}

std::string JournalCannotWriteText(Language language) {
    return Tr(kCannotWriteJournal, language);
}

} // namespace alt::contest
