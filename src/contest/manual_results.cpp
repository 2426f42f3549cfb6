/*
 * Keeps the results entered by hand in one JSON file of the contest folder: reads and checks them,
 * turns them into table rows, and adds, replaces or withdraws them. Adding and removing both run
 * through ChangeManualResults, which holds the folder's lock while it reads the file afresh, lets
 * a callback alter the lists, writes the journal entry and then replaces the file. A result taken
 * back is not deleted but moves to a second list with its reason and time. Reading is more
 * forgiving than writing: a bad entry is noted and the good ones still count, but such a file is
 * not rewritten.
 */
#include "contest/manual_results.h"

#include <cmath>
#include <optional>

#include "contest/contest_folder.h"
#include "contest/contest_lock.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "files/flight_sidecar.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

// Written into the file and demanded again on reading; with another text here, files already in
// contest folders would be refused as NotOurs.
constexpr std::string_view kFormat = "altimetr-manual-results";
// Room for as many withdrawn results beside them.
constexpr std::size_t kFileLimit = kMostManualResults * 2 * 1200;
// Given to ParseJson as its limit, ten for each entry of two full lists. A plain entry is written
// with five members and a withdrawn one with seven, so further fields use up the room that is
// left.
constexpr std::size_t kValuesLimit = kMostManualResults * 2 * 10;

// Shared by AddManualResult and the reader, so that a result accepted for writing is also accepted
// when read back. Competitor 0 passes, round 0 does not, and the value may be negative down to the
// same limit.
bool InRange(const ManualResult& result) {
    return result.round >= 1 && result.round <= kLargestRound && result.competitor <= kLargestNumber &&
           std::isfinite(result.valueM) && std::abs(result.valueM) <= kLargestManualValue &&
           IsValid(result.enteredAt);
}

// The entry, or the key that keeps it from being read as it stands.
std::optional<ManualResult> ResultOf(const Json& entry, std::string& badKey) {
    // The caller uses one string for the whole list. Without clearing it, an entry that is no
    // object would be reported with the key of the bad entry before it; as it is, its key stays
    // empty and the message names only its position.
    badKey.clear();
    if (!entry.is_object()) return std::nullopt;
    const Json* competitor = Member(entry, "competitor");
    const Json* round = Member(entry, "round");
    const Json* value = Member(entry, "value_m");
    const Json* entered = Member(entry, "entered_at");
    const Json* reason = Member(entry, "reason");
    // A missing member and one out of range both end as nothing here, so the chain below needs one
    // test for each key.
    const auto number = competitor ? WholeNumber(*competitor, 0, kLargestNumber) : std::nullopt;
    const auto roundNumber = round ? WholeNumber(*round, 1, kLargestRound) : std::nullopt;
    // The kind is tested before the value is fetched, so a text in place of the number ends as a
    // bad key.
    const bool valueFits = value && value->is_number() && std::isfinite(value->get<double>()) &&
                           std::abs(value->get<double>()) <= kLargestManualValue;
    const auto at = entered && entered->is_string() ? ParseCompactText(entered->get_ref<const std::string&>())
                                                    : std::nullopt;
    // A reason this program would have cut (or one that is no text) would not be written back the same.
    const bool reasonFits = !reason || (reason->is_string() && reason->get_ref<const std::string&>().size() <=
                                                                   files::kLongestReason);
    // Only the first bad key is named, in the order the members are written. An entry with round 0
    // and no value_m is reported as "round".
    if (!number)
        badKey = "competitor";
    else if (!roundNumber)
        badKey = "round";
    else if (!valueFits)
        badKey = "value_m";
    else if (!at)
        badKey = "entered_at";
    else if (!reasonFits)
        badKey = "reason";
    if (!badKey.empty()) return std::nullopt;
    ManualResult result{static_cast<uint32_t>(*number), static_cast<int>(*roundNumber), value->get<double>(),
                        reason ? reason->get<std::string>() : std::string(), *at};
    // Number, round and value have passed the same limits above, so what can still fail here is
    // the time: text that was parsed but is no valid time. Hence the fixed key.
    if (!InRange(result)) {
        badKey = "entered_at";
        return std::nullopt;
    }
    return result;
}

// The keys and the time format must match what ResultOf reads; the withdrawn list uses the same
// entry with two members added.
Json EntryOf(const ManualResult& r) {
    return {{"competitor", r.competitor},
            {"round", r.round},
            {"value_m", JsonNumber(r.valueM)},
            {"reason", r.reason},
            {"entered_at", CompactText(r.enteredAt)}};
}

// A withdrawn entry, or the key that keeps it from being read as it stands.
std::optional<WithdrawnResult> WithdrawnOf(const Json& entry, std::string& badKey) {
    // A withdrawn entry is a whole result first, so a fault in its common part is reported under
    // that key before the two withdrawal members are looked at.
    auto result = ResultOf(entry, badKey);
    if (!result) return std::nullopt;
    const Json* reason = Member(entry, "withdrawn_reason");
    const Json* at = Member(entry, "withdrawn_at");
    // Unlike the plain reason, which may be missing and is then read as empty, this one must be
    // there.
    const bool reasonFits = reason && reason->is_string() &&
                            reason->get_ref<const std::string&>().size() <= files::kLongestReason;
    const auto when =
        at && at->is_string() ? ParseCompactText(at->get_ref<const std::string&>()) : std::nullopt;
    if (!reasonFits) {
        badKey = "withdrawn_reason";
        return std::nullopt;
    }
    if (!when) {
        badKey = "withdrawn_at";
        return std::nullopt;
    }
    return WithdrawnResult{std::move(*result), reason->get<std::string>(), *when};
}

// Competitor and round together identify a result; the value and the time play no part.
bool SameEntry(const ManualResult& result, uint32_t competitor, int round) {
    return result.competitor == competitor && result.round == round;
}

// Moves the competitor's results in the round to the withdrawn; the last of them, if any, is returned.
std::optional<ManualResult> Withdraw(ManualResults& present, uint32_t competitor, int round,
                                     const std::string& reason, const ReadTime& at) {
    // A file may hold several entries for the same competitor and round, since reading does not
    // refuse duplicates. They are all withdrawn together, and the rest keep their order.
    std::optional<ManualResult> last;
    std::vector<ManualResult> kept;
    for (ManualResult& result : present.results) {
        if (!SameEntry(result, competitor, round)) {
            kept.push_back(std::move(result));
            continue;
        }
        // Copied before the next line moves the result away; the other way round the caller would
        // get an emptied reason.
        last = result;
        // Clipped because WithdrawnOf refuses a longer reason, and a file with a refused entry can
        // no longer be changed.
        present.withdrawn.push_back({std::move(result), files::ClippedReason(reason), at});
    }
    present.results = std::move(kept);
    return last;
}

// Reads the folder's results and writes them back changed, under the folder's lock, as one step for every
// program writing to the folder; `change` decides from what was found whether and what is written. A file
// not read whole is never written over: what could not be read would be lost.
template <typename Change>
ManualOutcome ChangeManualResults(const std::string& folder, ManualResults* seen, Change change) {
    const FolderOpening opening = OpenContestFolder(folder);
    if (opening.problem == FolderProblem::NotAFolder) return ManualOutcome::NotAFolder;
    if (opening.folder.readOnly || !FolderIsWritable(folder)) return ManualOutcome::ReadOnly;
    platform::FolderLock lock(folder, kLockFileName);
    // From here to the end of the function the lock is held. The file must be read after this
    // point: a list read earlier could miss another program's change, and writing it back would
    // undo that change.
    if (!LockHeld(lock, folder, "manual result")) return ManualOutcome::LockBroken;
    RemoveLeftovers(folder);
    ManualResults present = ReadManualResults(folder);
    // Filled before the file is judged, so a caller whose change is refused can still say what is
    // wrong with it. It shows the lists as they were before the change, and stays untouched when
    // the folder or the lock was the obstacle.
    if (seen) *seen = present;
    if (present.unreadable) return ManualOutcome::NotOurs;
    if (!present.Whole()) return ManualOutcome::Damaged;
    // The callback sets the details as a whole, which is why the action and the digest are added
    // only after it has run.
    JournalEntry entry{"manual_result", Json::object(), {}};
    const ManualOutcome outcome = change(present, entry);
    // The callback refused. It may have altered the lists already, but they are only this
    // function's copy and are dropped unwritten.
    if (outcome != ManualOutcome::Added && outcome != ManualOutcome::Replaced &&
        outcome != ManualOutcome::Removed)
        return outcome;
    // The reader turns down a file with a longer withdrawn list as a whole, so one entry too many
    // would make the present results unreadable too.
    if (present.withdrawn.size() > kMostManualResults) return ManualOutcome::TooMany;
    const std::string text = ManualResultsText(present.results, present.withdrawn);
    // The journal tells of the change before it is made; a journal that refuses leaves it unmade.
    entry.details["action"] = outcome == ManualOutcome::Added      ? "added"
                              : outcome == ManualOutcome::Replaced ? "replaced"
                                                                   : "withdrawn";
    // The digest is taken from the very string written below, so journal and file can be compared;
    // the text must not be built a second time or altered in between.
    entry.details["manual_sha256"] = TextSha256(text);
    if (AppendJournalEntry(folder, entry) != JournalOutcome::Written) return ManualOutcome::CannotWrite;
    const auto written =
        platform::ReplaceOwnFile(PathInFolder(folder, kManualResultsFileName),
                                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return written == platform::FileOutcome::Done ? outcome : ManualOutcome::CannotWrite;
}

const TextPair kCannotRead{TextId::ManualResultsCannotRead};
const TextPair kNotOursText{TextId::ManualResultsNotOursText};
const TextPair kTooManyText{TextId::ManualResultsTooManyText};
// Closes the messages about the file as a whole, when no result is read from it. Messages about
// single entries end differently, because the other entries still count.
const TextPair kNoneCounted{TextId::ManualResultsNoneCounted};
const TextPair kEntry{TextId::ManualResultsEntry};
const TextPair kWithdrawnEntry{TextId::ManualResultsWithdrawnEntry};
const TextPair kEntries{TextId::ManualResultsEntries};
const TextPair kEntriesUnread{TextId::ManualResultsEntriesUnread};
const TextPair kEntriesUnreadMany{TextId::ManualResultsEntriesUnreadMany};

} // namespace

// Two empty lists still give a complete file with an empty "results". The withdrawn list is left
// out when there is none, and the parser takes its absence as empty.
std::string ManualResultsText(const std::vector<ManualResult>& results,
                              const std::vector<WithdrawnResult>& withdrawn) {
    Json list = Json::array();
    for (const ManualResult& r : results)
        list.push_back(EntryOf(r));
    Json out = {{"format", std::string(kFormat)}, {"version", 1}, {"results", std::move(list)}};
    if (!withdrawn.empty()) {
        Json taken = Json::array();
        for (const WithdrawnResult& w : withdrawn) {
            Json entry = EntryOf(w.result);
            entry["withdrawn_reason"] = w.reason;
            entry["withdrawn_at"] = CompactText(w.withdrawnAt);
            taken.push_back(std::move(entry));
        }
        out["withdrawn"] = std::move(taken);
    }
    return DumpJson(out, 2) + "\n";
}

ManualResults ParseManualResultsText(std::string_view text) {
    ManualResults read;
    // The parser's own problem is kept in the result, so that ManualResultsProblemText can say why
    // the text is no JSON.
    const auto root = ParseJson(text, kValuesLimit, &read.json);
    const Json* format = root && root->is_object() ? Member(*root, "format") : nullptr;
    const Json* list = root && root->is_object() ? Member(*root, "results") : nullptr;
    const Json* taken = root && root->is_object() ? Member(*root, "withdrawn") : nullptr;
    // The order matters: the sizes are asked for only once "results" is known to be a list, and
    // the loops below rely on that as well.
    if (!root) {
        read.problem = ManualFileProblem::NotJson;
    } else if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormat || !list ||
               !list->is_array() || (taken && !taken->is_array())) {
        read.problem = ManualFileProblem::NotOurs;
    } else if (list->size() > kMostManualResults || (taken && taken->size() > kMostManualResults)) {
        read.problem = ManualFileProblem::TooMany;
    }
    // A problem with the file as a whole returns with empty lists, so no part of it is counted.
    read.unreadable = read.problem != ManualFileProblem::None;
    if (read.unreadable) return read;
    std::string badKey;
    // Positions are counted from 1 and separately in the two lists, with the flag telling which. A
    // third result with round 0 is noted as {3, "round", false}, and the results around it are
    // kept.
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto result = ResultOf((*list)[i], badKey))
            read.results.push_back(std::move(*result));
        else
            read.badEntries.push_back({i + 1, badKey, false});
    }
    for (std::size_t i = 0; taken && i < taken->size(); ++i) {
        if (auto withdrawn = WithdrawnOf((*taken)[i], badKey))
            read.withdrawn.push_back(std::move(*withdrawn));
        else
            read.badEntries.push_back({i + 1, badKey, true});
    }
    return read;
}

std::optional<std::vector<ManualResult>> ParseManualResults(std::string_view text) {
    ManualResults read = ParseManualResultsText(text);
    // Only a problem with the whole text gives nothing. Single bad entries are dropped silently
    // here; ParseManualResultsText is the one that tells of them.
    if (read.unreadable) return std::nullopt;
    return std::move(read.results);
}

ManualResults ReadManualResults(const std::string& folder) {
    ManualResults read;
    const std::string path = PathInFolder(folder, kManualResultsFileName);
    const auto status = platform::StatusOf(path);
    // No status is taken as no file yet: an empty result without a problem, on which the first
    // added result can build.
    if (!status) return read;
    bool tooLarge = false;
    // Only a regular file is opened; a folder or other thing under this name is reported as
    // NotRegular below.
    const auto text = status->kind == platform::FileKind::Regular ? ReadSmallFile(path, kFileLimit, &tooLarge)
                                                                  : std::nullopt;
    if (!text) {
        read.problem = status->kind != platform::FileKind::Regular ? ManualFileProblem::NotRegular
                       : tooLarge                                  ? ManualFileProblem::TooLarge
                                                                   : ManualFileProblem::CannotRead;
        read.unreadable = true;
        return read;
    }
    return ParseManualResultsText(*text);
}

std::string ManualResultsProblemText(const ManualResults& read, Language language) {
    std::string said = std::string(kManualResultsFileName) + ": ";
    switch (read.problem) {
    // Leaves the switch for the entries below; the other cases return a finished message. An empty
    // text therefore means that nothing was wrong.
    case ManualFileProblem::None:
        break;
    case ManualFileProblem::CannotRead:
        return said + Tr(kCannotRead, language) + Tr(kNoneCounted, language);
    case ManualFileProblem::NotRegular:
        return said + Tr(text::ContestProblemNotRegular, language) + Tr(kNoneCounted, language);
    case ManualFileProblem::TooLarge:
        return said + Tr(text::FileTooLarge, language) + Tr(kNoneCounted, language);
    case ManualFileProblem::NotJson:
        return said + Tr(JsonProblemText(read.json), language) + Tr(kNoneCounted, language);
    case ManualFileProblem::NotOurs:
        return said + Tr(kNotOursText, language) + Tr(kNoneCounted, language);
    case ManualFileProblem::TooMany:
        return said + Tr(kTooManyText, language) + Tr(kNoneCounted, language);
    }
    if (read.badEntries.empty()) return {};
    said += Tr(read.badEntries.size() == 1 ? kEntry : kEntries, language);
    for (std::size_t i = 0; i < read.badEntries.size(); ++i) {
        const ManualEntryProblem& bad = read.badEntries[i];
        // A file of thousands of broken entries is named by its first few.
        if (i == 10) {
            // Ten entries have been named by now, so ten are listed in full and an eleventh brings
            // the ellipsis.
            said += ", …";
            break;
        }
        if (i > 0) said += ", ";
        // A bad round in the third result reads "3 (round)". Withdrawn entries get their own word
        // in front, since their numbering starts at 1 again.
        said += (bad.withdrawn ? Tr(kWithdrawnEntry, language) : std::string()) + std::to_string(bad.entry) +
                (bad.key.empty() ? std::string() : " (" + bad.key + ")");
    }
    return said + Tr(read.badEntries.size() == 1 ? kEntriesUnread : kEntriesUnreadMany, language);
}

// Gives rows for the results that could be read and says nothing of the others; the withdrawn ones
// get no row. The time of entry stands where a row has its time of reading.
std::vector<Row> ManualRows(const std::string& folder) {
    std::vector<Row> rows;
    for (const ManualResult& result : ReadManualResults(folder).results) {
        Row row;
        row.round = result.round;
        row.competitor = result.competitor;
        row.readAt = IsoText(result.enteredAt);
        row.status = RowStatus::Manual;
        row.statusReason = result.reason;
        row.manualM = result.valueM;
        rows.push_back(std::move(row));
    }
    return rows;
}

ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result, ManualResult* replaced,
                              ManualResults* seen) {
    // Checked before the folder is touched. The length of the reason is no ground for refusal, as
    // it is clipped below.
    if (!InRange(result)) return ManualOutcome::BadValue;
    return ChangeManualResults(folder, seen, [&](ManualResults& present, JournalEntry& entry) {
        // Replacing is withdrawing and adding in one step: the earlier result is withdrawn with
        // the new one's reason and time.
        const auto earlier =
            Withdraw(present, result.competitor, result.round, result.reason, result.enteredAt);
        // Counted after the withdrawal, so a full list still allows a replacement: it drops to one
        // below the limit and is filled up again. A result for a new competitor and round is
        // refused.
        if (present.results.size() >= kMostManualResults) return ManualOutcome::TooMany;
        entry.details = {
            {"competitor", result.competitor}, {"round", result.round}, {"value_m", result.valueM}};
        if (earlier) entry.details["previous_value_m"] = earlier->valueM;
        entry.reason = files::ClippedReason(result.reason);
        present.results.push_back(result);
        present.results.back().reason = files::ClippedReason(result.reason);
        if (!earlier) return ManualOutcome::Added;
        // Set before the journal and the file are written, so only the outcome Replaced tells that
        // the change was made.
        if (replaced) *replaced = *earlier;
        return ManualOutcome::Replaced;
    });
}

ManualOutcome RemoveManualResult(const std::string& folder, uint32_t competitor, int round,
                                 const std::string& reason, const ReadTime& at, ManualResult* removed,
                                 ManualResults* seen) {
    return ChangeManualResults(folder, seen, [&](ManualResults& present, JournalEntry& entry) {
        const auto earlier = Withdraw(present, competitor, round, reason, at);
        // Nothing was moved, so neither the journal nor the file is written.
        if (!earlier) return ManualOutcome::NotFound;
        // No value_m here: the history then shows only the value that was taken away.
        entry.details = {{"competitor", competitor}, {"round", round}, {"previous_value_m", earlier->valueM}};
        entry.reason = files::ClippedReason(reason);
        if (removed) *removed = *earlier;
        return ManualOutcome::Removed;
    });
}

} // namespace alt::contest
