#include "contest/manual_results.h"

#include <cmath>
#include <optional>

#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "files/flight_sidecar.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"

namespace alt::contest {

namespace {

constexpr std::string_view kFormat = "altimetr-manual-results";
// Room for as many withdrawn results beside them.
constexpr std::size_t kFileLimit = kMostManualResults * 2 * 1200;
constexpr std::size_t kValuesLimit = kMostManualResults * 2 * 10;

bool InRange(const ManualResult& result) {
    return result.round >= 1 && result.round <= kLargestRound && result.competitor <= kLargestNumber &&
           std::isfinite(result.valueM) && std::abs(result.valueM) <= kLargestManualValue &&
           IsValid(result.enteredAt);
}

std::optional<ManualResult> ResultOf(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const Json* competitor = Member(entry, "competitor");
    const Json* round = Member(entry, "round");
    const Json* value = Member(entry, "value_m");
    const Json* entered = Member(entry, "entered_at");
    if (!competitor || !round || !value || !entered || !value->is_number() || !entered->is_string())
        return std::nullopt;
    const auto number = WholeNumber(*competitor, 0, kLargestNumber);
    const auto roundNumber = WholeNumber(*round, 1, kLargestRound);
    const auto at = ParseCompactText(entered->get_ref<const std::string&>());
    if (!number || !roundNumber || !at) return std::nullopt;
    ManualResult result{static_cast<uint32_t>(*number), static_cast<int>(*roundNumber), value->get<double>(),
                        std::string(), *at};
    if (const Json* reason = Member(entry, "reason"); reason && reason->is_string())
        result.reason = files::ClippedReason(reason->get<std::string>());
    if (!InRange(result)) return std::nullopt;
    return result;
}

Json EntryOf(const ManualResult& r) {
    return {{"competitor", r.competitor},
            {"round", r.round},
            {"value_m", JsonNumber(r.valueM)},
            {"reason", r.reason},
            {"entered_at", CompactText(r.enteredAt)}};
}

std::optional<WithdrawnResult> WithdrawnOf(const Json& entry) {
    auto result = ResultOf(entry);
    if (!result) return std::nullopt;
    const Json* reason = Member(entry, "withdrawn_reason");
    const Json* at = Member(entry, "withdrawn_at");
    if (!reason || !at || !reason->is_string() || !at->is_string()) return std::nullopt;
    const auto when = ParseCompactText(at->get_ref<const std::string&>());
    if (!when) return std::nullopt;
    return WithdrawnResult{std::move(*result), files::ClippedReason(reason->get<std::string>()), *when};
}

bool SameEntry(const ManualResult& result, uint32_t competitor, int round) {
    return result.competitor == competitor && result.round == round;
}

// The folder's results with the ones of the competitor in the round moved to the withdrawn, under the
// folder's lock; `write` decides from what was found whether and what is added.
template <typename Change> ManualOutcome ChangeManualResults(const std::string& folder, Change change) {
    const FolderOpening opening = OpenContestFolder(folder);
    if (opening.problem == FolderProblem::NotAFolder) return ManualOutcome::NotAFolder;
    if (opening.folder.readOnly || !FolderIsWritable(folder)) return ManualOutcome::ReadOnly;
    // Reading the results and replacing them are one step for every program writing to the folder.
    platform::FolderLock lock(folder, kLockFileName);
    if (!lock.Held()) return ManualOutcome::CannotWrite;
    ManualResults present = ReadManualResults(folder);
    if (present.unreadable) return ManualOutcome::NotOurs;
    const ManualOutcome outcome = change(present);
    if (outcome != ManualOutcome::Added && outcome != ManualOutcome::Replaced &&
        outcome != ManualOutcome::Removed)
        return outcome;
    const std::string text = ManualResultsText(present.results, present.withdrawn);
    const auto written =
        platform::ReplaceOwnFile(PathInFolder(folder, kManualResultsFileName),
                                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return written == platform::FileOutcome::Done ? outcome : ManualOutcome::CannotWrite;
}

// Moves the competitor's results in the round to the withdrawn; the last of them, if any, is returned.
std::optional<ManualResult> Withdraw(ManualResults& present, uint32_t competitor, int round,
                                     const std::string& reason, const ReadTime& at) {
    std::optional<ManualResult> last;
    std::vector<ManualResult> kept;
    for (ManualResult& result : present.results) {
        if (!SameEntry(result, competitor, round)) {
            kept.push_back(std::move(result));
            continue;
        }
        last = result;
        if (present.withdrawn.size() < kMostManualResults)
            present.withdrawn.push_back({std::move(result), files::ClippedReason(reason), at});
    }
    present.results = std::move(kept);
    return last;
}

} // namespace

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

std::vector<WithdrawnResult> ParseWithdrawnResults(std::string_view text) {
    std::vector<WithdrawnResult> withdrawn;
    const auto root = ParseJson(text, kValuesLimit);
    if (!root || !root->is_object()) return withdrawn;
    const Json* list = Member(*root, "withdrawn");
    if (!list || !list->is_array()) return withdrawn;
    for (const Json& entry : *list) {
        if (withdrawn.size() >= kMostManualResults) break;
        if (auto one = WithdrawnOf(entry)) withdrawn.push_back(std::move(*one));
    }
    return withdrawn;
}

std::optional<std::vector<ManualResult>> ParseManualResults(std::string_view text) {
    const auto root = ParseJson(text, kValuesLimit);
    if (!root || !root->is_object()) return std::nullopt;
    const Json* format = Member(*root, "format");
    const Json* list = Member(*root, "results");
    if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormat || !list ||
        !list->is_array())
        return std::nullopt;
    std::vector<ManualResult> results;
    for (const Json& entry : *list) {
        if (results.size() >= kMostManualResults) break;
        if (auto result = ResultOf(entry)) results.push_back(std::move(*result));
    }
    return results;
}

ManualResults ReadManualResults(const std::string& folder) {
    ManualResults read;
    const std::string path = PathInFolder(folder, kManualResultsFileName);
    if (!platform::StatusOf(path)) return read;
    const auto text = ReadSmallFile(path, kFileLimit);
    auto results = text ? ParseManualResults(*text) : std::nullopt;
    if (!results) {
        read.unreadable = true;
        return read;
    }
    read.results = std::move(*results);
    read.withdrawn = ParseWithdrawnResults(*text);
    return read;
}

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

ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result, ManualResult* replaced) {
    if (!InRange(result)) return ManualOutcome::BadValue;
    return ChangeManualResults(folder, [&](ManualResults& present) {
        const auto earlier =
            Withdraw(present, result.competitor, result.round, result.reason, result.enteredAt);
        if (present.results.size() >= kMostManualResults) return ManualOutcome::TooMany;
        present.results.push_back(result);
        present.results.back().reason = files::ClippedReason(result.reason);
        if (!earlier) return ManualOutcome::Added;
        if (replaced) *replaced = *earlier;
        return ManualOutcome::Replaced;
    });
}

ManualOutcome RemoveManualResult(const std::string& folder, uint32_t competitor, int round,
                                 const std::string& reason, const ReadTime& at, ManualResult* removed) {
    return ChangeManualResults(folder, [&](ManualResults& present) {
        const auto earlier = Withdraw(present, competitor, round, reason, at);
        if (!earlier) return ManualOutcome::NotFound;
        if (removed) *removed = *earlier;
        return ManualOutcome::Removed;
    });
}

} // namespace alt::contest
