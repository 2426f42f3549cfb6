/*
 * Keeps the judge's hand-entered results in one JSON file of the contest folder and turns them
 * into table rows. Writing goes through AddManualResult, which checks the new result, takes the
 * folder's lock, reads the whole list, appends to it and replaces the file. Reading goes through
 * ReadManualResults to ParseManualResults and ResultOf, which drop a bad entry but keep the rest.
 * The same InRange check guards both directions.
 */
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
// The limit handed to ReadSmallFile: 5000 results at 1200 bytes each make 6,000,000.
constexpr std::size_t kFileLimit = kMostManualResults * 1200;
// An entry as written here is one object with five members, so 8 values for each leave room;
// 40,000 in all.
constexpr std::size_t kValuesLimit = kMostManualResults * 8;

// Round 0 is refused because a row without a round never counts. The value may be negative, down
// to -100000. The competitor is unsigned, so it needs only an upper bound.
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
    // A missing reason, or one that is not a string, stays empty and does not cost the result.
    if (const Json* reason = Member(entry, "reason"); reason && reason->is_string())
        result.reason = files::ClippedReason(reason->get<std::string>());
    if (!InRange(result)) return std::nullopt;
    return result;
}

} // namespace

std::string ManualResultsText(const std::vector<ManualResult>& results) {
    Json list = Json::array();
    for (const ManualResult& r : results)
        list.push_back({{"competitor", r.competitor},
                        {"round", r.round},
                        {"value_m", JsonNumber(r.valueM)},
                        {"reason", r.reason},
                        {"entered_at", CompactText(r.enteredAt)}});
    Json out = {{"format", std::string(kFormat)}, {"version", 1}, {"results", std::move(list)}};
    return DumpJson(out, 2) + "\n";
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
        // Entries past the limit are ignored. AddManualResult refuses to add at this count, so it
        // never writes the shortened list back.
        if (results.size() >= kMostManualResults) break;
        if (auto result = ResultOf(entry)) results.push_back(std::move(*result));
    }
    return results;
}

ManualResults ReadManualResults(const std::string& folder) {
    ManualResults read;
    const std::string path = PathInFolder(folder, kManualResultsFileName);
    // No file is an empty list, not an unreadable one, which lets AddManualResult create the file
    // for the first result.
    if (!platform::StatusOf(path)) return read;
    const auto text = ReadSmallFile(path, kFileLimit);
    auto results = text ? ParseManualResults(*text) : std::nullopt;
    if (!results) {
        read.unreadable = true;
        return read;
    }
    read.results = std::move(*results);
    return read;
}

std::vector<Row> ManualRows(const std::string& folder) {
    std::vector<Row> rows;
    // An unreadable file gives no rows.
    for (const ManualResult& result : ReadManualResults(folder).results) {
        Row row;
        row.round = result.round;
        row.competitor = result.competitor;
        row.readAt = IsoText(result.enteredAt);
        // RowScore goes by this status to take manualM as the height. The row's problem stays
        // None, so it can count although it has no file.
        row.status = RowStatus::Manual;
        row.statusReason = result.reason;
        row.manualM = result.valueM;
        rows.push_back(std::move(row));
    }
    return rows;
}

ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result) {
    if (!InRange(result)) return ManualOutcome::BadValue;
    const FolderOpening opening = OpenContestFolder(folder);
    if (opening.problem == FolderProblem::NotAFolder) return ManualOutcome::NotAFolder;
    if (opening.folder.readOnly || !FolderIsWritable(folder)) return ManualOutcome::ReadOnly;
    // Reading the results and replacing them are one step for every program writing to the folder.
    platform::FolderLock lock(folder, kLockFileName);
    if (!lock.Held()) return ManualOutcome::CannotWrite;
    // Read only after the lock is held: a result another program added in between would otherwise
    // be lost in the replacement.
    ManualResults present = ReadManualResults(folder);
    if (present.unreadable) return ManualOutcome::NotOurs;
    if (present.results.size() >= kMostManualResults) return ManualOutcome::TooMany;
    present.results.push_back(result);
    present.results.back().reason = files::ClippedReason(result.reason);
    const std::string text = ManualResultsText(present.results);
    const auto written =
        platform::ReplaceOwnFile(PathInFolder(folder, kManualResultsFileName),
                                 {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return written == platform::FileOutcome::Done ? ManualOutcome::Added : ManualOutcome::CannotWrite;
}

} // namespace alt::contest
