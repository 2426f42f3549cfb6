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
constexpr std::size_t kFileLimit = kMostManualResults * 1200;
constexpr std::size_t kValuesLimit = kMostManualResults * 8;

bool InRange(const ManualResult& result) {
    return result.round >= 1 && result.round <= kLargestRound && result.competitor <= kLargestNumber &&
           std::isfinite(result.valueM) && std::abs(result.valueM) <= kLargestManualValue &&
           IsValid(result.enteredAt);
}

// The entry, or the key that keeps it from being read as it stands.
std::optional<ManualResult> ResultOf(const Json& entry, std::string& badKey) {
    badKey.clear();
    if (!entry.is_object()) return std::nullopt;
    const Json* competitor = Member(entry, "competitor");
    const Json* round = Member(entry, "round");
    const Json* value = Member(entry, "value_m");
    const Json* entered = Member(entry, "entered_at");
    const Json* reason = Member(entry, "reason");
    const auto number = competitor ? WholeNumber(*competitor, 0, kLargestNumber) : std::nullopt;
    const auto roundNumber = round ? WholeNumber(*round, 1, kLargestRound) : std::nullopt;
    const bool valueFits = value && value->is_number() && std::isfinite(value->get<double>()) &&
                           std::abs(value->get<double>()) <= kLargestManualValue;
    const auto at = entered && entered->is_string() ? ParseCompactText(entered->get_ref<const std::string&>())
                                                    : std::nullopt;
    // A reason this program would have cut (or one that is no text) would not be written back the same.
    const bool reasonFits = !reason || (reason->is_string() && reason->get_ref<const std::string&>().size() <=
                                                                   files::kLongestReason);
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
    if (!InRange(result)) {
        badKey = "entered_at";
        return std::nullopt;
    }
    return result;
}

const TextPair kCannotRead{"nie można odczytać pliku", "the file cannot be read"};
const TextPair kNotOursText{"to nie jest plik wyników Altimetra", "not a results file of Altimetr"};
const TextPair kTooManyText{"więcej niż 5000 wpisów", "more than 5000 entries"};
const TextPair kNoneCounted{"; żaden wynik wpisany ręcznie nie jest liczony",
                            "; no manual result is counted"};
const TextPair kEntry{"wpis ", "entry "};
const TextPair kEntries{"wpisy ", "entries "};
const TextPair kEntriesUnread{
    " nie daje się odczytać; ten wynik nie jest liczony, a plik pozostaje bez zmian",
    " cannot be read; that result is not counted and the file is left as it is"};
const TextPair kEntriesUnreadMany{
    " nie dają się odczytać; te wyniki nie są liczone, a plik pozostaje bez zmian",
    " cannot be read; those results are not counted and the file is left as it is"};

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

ManualResults ParseManualResultsText(std::string_view text) {
    ManualResults read;
    const auto root = ParseJson(text, kValuesLimit, &read.json);
    const Json* format = root && root->is_object() ? Member(*root, "format") : nullptr;
    const Json* list = root && root->is_object() ? Member(*root, "results") : nullptr;
    if (!root) {
        read.problem = ManualFileProblem::NotJson;
    } else if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormat || !list ||
               !list->is_array()) {
        read.problem = ManualFileProblem::NotOurs;
    } else if (list->size() > kMostManualResults) {
        read.problem = ManualFileProblem::TooMany;
    }
    read.unreadable = read.problem != ManualFileProblem::None;
    if (read.unreadable) return read;
    std::string badKey;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (auto result = ResultOf((*list)[i], badKey))
            read.results.push_back(std::move(*result));
        else
            read.badEntries.push_back({i + 1, badKey});
    }
    return read;
}

std::optional<std::vector<ManualResult>> ParseManualResults(std::string_view text) {
    ManualResults read = ParseManualResultsText(text);
    if (read.unreadable) return std::nullopt;
    return std::move(read.results);
}

ManualResults ReadManualResults(const std::string& folder) {
    ManualResults read;
    const std::string path = PathInFolder(folder, kManualResultsFileName);
    const auto status = platform::StatusOf(path);
    if (!status) return read;
    bool tooLarge = false;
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
            said += ", …";
            break;
        }
        if (i > 0) said += ", ";
        said += std::to_string(bad.entry) + (bad.key.empty() ? std::string() : " (" + bad.key + ")");
    }
    return said + Tr(read.badEntries.size() == 1 ? kEntriesUnread : kEntriesUnreadMany, language);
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

ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result, ManualResults* seen) {
    if (!InRange(result)) return ManualOutcome::BadValue;
    const FolderOpening opening = OpenContestFolder(folder);
    if (opening.problem == FolderProblem::NotAFolder) return ManualOutcome::NotAFolder;
    if (opening.folder.readOnly || !FolderIsWritable(folder)) return ManualOutcome::ReadOnly;
    // Reading the results and replacing them are one step for every program writing to the folder.
    platform::FolderLock lock(folder, kLockFileName);
    if (!lock.Held()) return ManualOutcome::LockBroken;
    RemoveLeftovers(folder);
    ManualResults present = ReadManualResults(folder);
    if (seen) *seen = present;
    // A file not read whole is never written over: what could not be read would be lost.
    if (present.unreadable) return ManualOutcome::NotOurs;
    if (!present.Whole()) return ManualOutcome::Damaged;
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
