/*
 * Keeps the judge's penalties and bonuses as one JSON file in the contest folder, read and written
 * as a whole. Adding and withdrawing share ChangePenalties, which takes the folder's lock, reads
 * the file, lets a lambda alter the lists in memory, tells the journal and then replaces the file.
 * PenaltyOf and EntryOf are the two sides of one entry's form, so a key changed in one must change
 * in the other. A withdrawn entry moves to a second list with its reason and time. PenaltyFits is
 * applied both to new penalties and to those read back.
 */
#include "contest/penalties.h"

#include <array>
#include <cmath>

#include "contest/contest_folder.h"
#include "contest/contest_lock.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "contest/small_file.h"
#include "files/flight_sidecar.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-penalties";
// Room for both lists at their fullest: 5000 * 2 entries of 1400 bytes make 14,000,000 bytes.
constexpr std::size_t kFileLimit = kMostPenalties * 2 * 1400;
// Twelve values for each of 10,000 entries, 120,000 in all; a withdrawn entry, the longer form, is
// written with seven keys.
constexpr std::size_t kValuesLimit = kMostPenalties * 2 * 12;
constexpr std::size_t kLongestFileName = 255;

struct KindName {
    PenaltyKind kind;
    const char* name;
};
// Both directions of the name lookup use this table, so a name written to the file is one that
// reads back.
constexpr std::array<KindName, 5> kKindNames{{{PenaltyKind::Metres, "metres"},
                                              {PenaltyKind::Percent, "percent"},
                                              {PenaltyKind::Points, "points"},
                                              {PenaltyKind::Zero, "zero"},
                                              {PenaltyKind::Bonus, "bonus"}}};

// The entry, or the key that keeps it from being read as it stands.
std::optional<Penalty> PenaltyOf(const Json& entry, std::string& badKey) {
    // An entry that is no object returns with the key empty, not with the one left by an earlier
    // call.
    badKey.clear();
    if (!entry.is_object()) return std::nullopt;
    Penalty penalty;
    const Json* file = Member(entry, "file");
    const Json* competitor = Member(entry, "competitor");
    const Json* kind = Member(entry, "kind");
    const Json* amount = Member(entry, "amount");
    const Json* reason = Member(entry, "reason");
    const Json* entered = Member(entry, "entered_at");
    const auto kindRead =
        kind && kind->is_string() ? PenaltyKindOfName(kind->get<std::string>()) : std::nullopt;
    const auto number = competitor ? WholeNumber(*competitor, 0, kLargestNumber) : std::nullopt;
    const auto at = entered && entered->is_string() ? ParseCompactText(entered->get_ref<const std::string&>())
                                                    : std::nullopt;
    // The first fault in this order is the one named. A file name takes precedence: when "file" is
    // there, "competitor" is neither required nor checked, and the penalty gets competitor 0.
    if (file && (!file->is_string() || file->get_ref<const std::string&>().empty() ||
                 file->get_ref<const std::string&>().size() > kLongestFileName))
        badKey = "file";
    else if (!file && !number)
        badKey = "competitor";
    else if (!kindRead)
        badKey = "kind";
    else if (!amount || !amount->is_number() || !std::isfinite(amount->get<double>()))
        badKey = "amount";
    else if (!reason || !reason->is_string() ||
             reason->get_ref<const std::string&>().size() > files::kLongestReason)
        badKey = "reason";
    else if (!at || !IsValid(*at))
        badKey = "entered_at";
    // The optionals below may be dereferenced only past this point; `number` can still be empty
    // here, but only when there is a file.
    if (!badKey.empty()) return std::nullopt;
    penalty.file = file ? file->get<std::string>() : std::string();
    penalty.competitor = file ? 0 : static_cast<uint32_t>(*number);
    penalty.kind = *kindRead;
    penalty.amount = amount->get<double>();
    penalty.reason = reason->get<std::string>();
    penalty.enteredAt = *at;
    // Each key reads by itself, but the kind, amount and target must also agree: 150 per cent
    // fails here, and so do metres on a competitor, both named as "amount".
    if (!PenaltyFits(penalty)) {
        badKey = "amount";
        return std::nullopt;
    }
    return penalty;
}

// Writes the file name or the competitor, never both; the empty file name is what marks a
// competitor's own entry.
Json EntryOf(const Penalty& p) {
    Json entry = Json::object();
    if (p.file.empty())
        entry["competitor"] = p.competitor;
    else
        entry["file"] = p.file;
    entry["kind"] = PenaltyKindName(p.kind);
    entry["amount"] = JsonNumber(p.amount);
    entry["reason"] = p.reason;
    entry["entered_at"] = CompactText(p.enteredAt);
    return entry;
}

// `change` edits the penalties in memory and returns Added or Removed to have them written; with
// another outcome its edits are dropped with the local copy.
template <typename Change>
PenaltyOutcome ChangePenalties(const std::string& folder, Penalties* seen, JournalEntry entry,
                               Change change) {
    const FolderOpening opening = OpenContestFolder(folder);
    if (opening.problem == FolderProblem::NotAFolder) return PenaltyOutcome::NotAFolder;
    if (opening.folder.readOnly || !FolderIsWritable(folder)) return PenaltyOutcome::ReadOnly;
    // Held until the function returns. Reading before the lock was taken could miss another
    // writer's entry, and the replacement below would then erase it.
    platform::FolderLock lock(folder, kLockFileName);
    if (!LockHeld(lock, folder, "penalty")) return PenaltyOutcome::LockBroken;
    RemoveLeftovers(folder);
    Penalties present = ReadPenalties(folder);
    // Given before the check so that the caller can tell what is damaged; it holds the state
    // before the change, and stays untouched on the earlier returns.
    if (seen) *seen = present;
    if (!present.Whole()) return PenaltyOutcome::Damaged;
    const PenaltyOutcome outcome = change(present);
    if (outcome != PenaltyOutcome::Added && outcome != PenaltyOutcome::Removed) return outcome;
    // A withdrawal can overfill the second list: with 4,990 withdrawn, taking back 20 more would
    // make 5,010. ParsePenaltiesText refuses such a file, so it must not be written.
    if (present.entries.size() > kMostPenalties || present.withdrawn.size() > kMostPenalties)
        return PenaltyOutcome::TooMany;
    const std::string text = PenaltiesText(present);
    // The journal tells of the change before it is made; a journal that refuses leaves it unmade.
    entry.details["action"] = outcome == PenaltyOutcome::Added ? "added" : "withdrawn";
    // The digest is of the very text handed to ReplaceOwnFile, so the text must not change after
    // this line.
    entry.details["penalties_sha256"] = TextSha256(text);
    if (AppendJournalEntry(folder, entry) != JournalOutcome::Written) return PenaltyOutcome::CannotWrite;
    const auto written =
        platform::ReplaceOwnFile(PathInFolder(folder, kPenaltiesFileName),
                                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return written == platform::FileOutcome::Done ? outcome : PenaltyOutcome::CannotWrite;
}

} // namespace

const char* PenaltyKindName(PenaltyKind kind) {
    for (const KindName& item : kKindNames)
        if (item.kind == kind) return item.name;
    // Reached only by a value outside the enum, since the table holds all five kinds.
    return "points";
}

std::optional<PenaltyKind> PenaltyKindOfName(std::string_view name) {
    for (const KindName& item : kKindNames)
        if (name == item.name) return item.kind;
    return std::nullopt;
}

bool PenaltyFits(const Penalty& p) {
    // The finite test comes first because NaN is not less than 0 and would pass the second one.
    if (!std::isfinite(p.amount) || p.amount < 0) return false;
    const bool onFlight = !p.file.empty();
    // Metres, per cent and zero need a flight, a bonus needs a competitor, and points go with
    // either. So 100 per cent on a flight fits, while 10 per cent on a competitor does not.
    switch (p.kind) {
    case PenaltyKind::Metres:
        return onFlight && p.amount <= kLargestPenalty;
    case PenaltyKind::Percent:
        return onFlight && p.amount <= kLargestPercent;
    case PenaltyKind::Zero:
        return onFlight && p.amount == 0;
    case PenaltyKind::Points:
        return p.amount <= kLargestPenalty;
    case PenaltyKind::Bonus:
        return !onFlight && p.amount <= kLargestPenalty;
    }
    return false;
}

std::string PenaltiesText(const Penalties& penalties) {
    Json list = Json::array();
    for (const Penalty& p : penalties.entries)
        list.push_back(EntryOf(p));
    Json out = {{"format", std::string(kFormat)}, {"version", 1}, {"penalties", std::move(list)}};
    // The key is left out when nothing was withdrawn, and the parser accepts its absence.
    if (!penalties.withdrawn.empty()) {
        Json taken = Json::array();
        for (const WithdrawnPenalty& w : penalties.withdrawn) {
            // A withdrawn entry is an ordinary one with two keys more, which lets PenaltyOf read
            // both lists.
            Json entry = EntryOf(w.penalty);
            entry["withdrawn_reason"] = w.reason;
            entry["withdrawn_at"] = CompactText(w.withdrawnAt);
            taken.push_back(std::move(entry));
        }
        out["withdrawn"] = std::move(taken);
    }
    return DumpJson(out, 2) + "\n";
}

Penalties ParsePenaltiesText(std::string_view text) {
    Penalties read;
    JsonProblem problem = JsonProblem::None;
    const auto root = ParseJson(text, kValuesLimit, &problem);
    const Json* format = root && root->is_object() ? Member(*root, "format") : nullptr;
    const Json* list = root && root->is_object() ? Member(*root, "penalties") : nullptr;
    const Json* taken = root && root->is_object() ? Member(*root, "withdrawn") : nullptr;
    if (!root) {
        read.problem = PenaltiesProblem::NotJson;
        read.json = problem;
    } else if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormat || !list ||
               !list->is_array() || (taken && !taken->is_array())) {
        read.problem = PenaltiesProblem::NotOurs;
    } else if (list->size() > kMostPenalties || (taken && taken->size() > kMostPenalties)) {
        read.problem = PenaltiesProblem::TooMany;
    }
    // Past this return `list` is known to be an array; before it the pointer may be null.
    if (!read.Whole()) return read;
    std::string badKey;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto penalty = PenaltyOf((*list)[i], badKey)) {
            read.entries.push_back(std::move(*penalty));
            continue;
        }
        read.problem = PenaltiesProblem::BadEntry;
        read.entry = i + 1;
        read.badKey = badKey;
        break;
    }
    // Whole() in the condition skips this list after a bad entry above, and ends the loop at the
    // first bad one here.
    for (std::size_t i = 0; read.Whole() && taken && i < taken->size(); ++i) {
        auto penalty = PenaltyOf((*taken)[i], badKey);
        const Json* reason = penalty ? Member((*taken)[i], "withdrawn_reason") : nullptr;
        const Json* at = penalty ? Member((*taken)[i], "withdrawn_at") : nullptr;
        const auto when =
            at && at->is_string() ? ParseCompactText(at->get_ref<const std::string&>()) : std::nullopt;
        if (penalty && reason && reason->is_string() && when) {
            read.withdrawn.push_back({std::move(*penalty), reason->get<std::string>(), *when});
            continue;
        }
        read.problem = PenaltiesProblem::BadWithdrawn;
        read.entry = i + 1;
        // Empty when the penalty itself read and only its withdrawal reason or time is at fault,
        // because PenaltyOf cleared it.
        read.badKey = badKey;
    }
    if (!read.Whole()) {
        // Only the whole file counts: half of the judge's penalties would rank as wrongly as none.
        read.entries.clear();
        read.withdrawn.clear();
    }
    return read;
}

Penalties ReadPenalties(const std::string& folder) {
    const std::string path = PathInFolder(folder, kPenaltiesFileName);
    const auto status = platform::StatusOf(path);
    // No file is the same as no penalties, and counts as whole, so the first AddPenalty can create
    // it.
    if (!status) return {};
    bool tooLarge = false;
    // Only a regular file is opened; opening a FIFO for reading could wait for a writer without
    // end.
    const auto text = status->kind == platform::FileKind::Regular ? ReadSmallFile(path, kFileLimit, &tooLarge)
                                                                  : std::nullopt;
    if (!text) {
        Penalties read;
        read.problem = status->kind != platform::FileKind::Regular ? PenaltiesProblem::NotRegular
                       : tooLarge                                  ? PenaltiesProblem::TooLarge
                                                                   : PenaltiesProblem::CannotRead;
        return read;
    }
    return ParsePenaltiesText(*text);
}

PenaltyOutcome AddPenalty(const std::string& folder, const Penalty& penalty, Penalties* seen) {
    // A file name over 255 bytes would be stored but refused by PenaltyOf at the next read, which
    // would leave the whole file damaged.
    if (!PenaltyFits(penalty) || penalty.file.size() > kLongestFileName) return PenaltyOutcome::BadValue;
    JournalEntry entry{"penalty",
                       {{"file", penalty.file},
                        {"competitor", penalty.competitor},
                        {"penalty_kind", PenaltyKindName(penalty.kind)},
                        {"amount", penalty.amount}},
                       files::ClippedReason(penalty.reason)};
    return ChangePenalties(folder, seen, std::move(entry), [&](Penalties& present) {
        if (present.entries.size() >= kMostPenalties) return PenaltyOutcome::TooMany;
        // No search is made for an earlier penalty: a second one on the same flight is kept beside
        // the first.
        present.entries.push_back(penalty);
        present.entries.back().reason = files::ClippedReason(penalty.reason);
        return PenaltyOutcome::Added;
    });
}

PenaltyOutcome RemovePenalties(const std::string& folder, const std::string& file, uint32_t competitor,
                               bool bonus, const std::string& reason, const ReadTime& at, Penalties* seen) {
    JournalEntry entry{"penalty",
                       {{"file", file}, {"competitor", competitor}, {"bonus", bonus}},
                       files::ClippedReason(reason)};
    return ChangePenalties(folder, seen, std::move(entry), [&](Penalties& present) {
        std::vector<Penalty> kept;
        bool found = false;
        for (Penalty& p : present.entries) {
            // With a file name the competitor is ignored here and only goes to the journal.
            // Without one, only the competitor's own entries match: for competitor 7 with `bonus`
            // false, their points are withdrawn, while their bonus and the penalties on their
            // flights stay.
            const bool same = file.empty() ? p.file.empty() && p.competitor == competitor : p.file == file;
            if (!same || (p.kind == PenaltyKind::Bonus) != bonus) {
                // Moving leaves emptied entries behind in present.entries, so that list must be
                // replaced by `kept` after the loop.
                kept.push_back(std::move(p));
                continue;
            }
            found = true;
            present.withdrawn.push_back({std::move(p), files::ClippedReason(reason), at});
        }
        present.entries = std::move(kept);
        return found ? PenaltyOutcome::Removed : PenaltyOutcome::NotFound;
    });
}

} // namespace alt::contest
