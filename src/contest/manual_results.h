#pragma once
// Results the judge enters without a flight file (a failed altimeter, a jury's decision): kept in the
// folder's manual-results.json, each with its competitor, round, value, reason and when it was entered.
// Every program adding one holds the folder's lock while it reads the file and replaces it whole, so two
// writers at once lose nothing and double nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "contest/flight_row.h"
#include "contest/read_time.h"
#include "core/json.h"
#include "core/language.h"

namespace alt::contest {

inline constexpr const char* kManualResultsFileName = "manual-results.json";
// A contest has a few; more than this is no judge's work, and such a file is not read.
inline constexpr std::size_t kMostManualResults = 5000;
// Values a judge may enter, metres.
inline constexpr double kLargestManualValue = 100000.0;

struct ManualResult {
    uint32_t competitor = 0;
    int round = 0;
    double valueM = 0.0;
    std::string reason;
    ReadTime enteredAt;
    bool operator==(const ManualResult&) const = default;
};

// A result taken back by the judge, or replaced by a later one for the same competitor and round: kept in
// the file with why and when, so that the folder still tells what was entered.
struct WithdrawnResult {
    ManualResult result;
    std::string reason;
    ReadTime withdrawnAt;
    bool operator==(const WithdrawnResult&) const = default;
};

// Why manual-results.json as a whole could not be read.
enum class ManualFileProblem {
    None,
    CannotRead, // cannot be opened or read
    NotRegular, // a FIFO, device or folder under its name
    TooLarge,   // larger than any judge's file
    NotJson,    // see `json` for which limit the text passed
    NotOurs,    // JSON, but not this program's manual results
    TooMany,    // more than kMostManualResults entries
};

// An entry that cannot be read as it stands: its place in the list (from 1) and the key at fault
// ("competitor", "round", "value_m", "entered_at", "reason", "withdrawn_reason", "withdrawn_at"; empty
// when the entry is no object); `withdrawn` for an entry of the withdrawn list.
struct ManualEntryProblem {
    std::size_t entry = 0;
    std::string key;
    bool withdrawn = false;
    bool operator==(const ManualEntryProblem&) const = default;
};

struct ManualResults {
    std::vector<ManualResult> results; // the entries that read; none when the file could not be read
    std::vector<WithdrawnResult> withdrawn;
    ManualFileProblem problem = ManualFileProblem::None;
    JsonProblem json = JsonProblem::None;       // for NotJson
    std::vector<ManualEntryProblem> badEntries; // left out of the standings, never dropped from the file
    bool unreadable = false;                    // `problem` is not None
    // Only a file read whole may be written again: anything else would lose what could not be read.
    bool Whole() const { return problem == ManualFileProblem::None && badEntries.empty(); }
};

std::string ManualResultsText(const std::vector<ManualResult>& results,
                              const std::vector<WithdrawnResult>& withdrawn = {});
// The text read: the entries that read, and each one that does not (wrong types, values out of range,
// a reason longer than a judge types) named with its key.
ManualResults ParseManualResultsText(std::string_view text);
// The entries that read; nothing when the text is not a file of this kind at all.
std::optional<std::vector<ManualResult>> ParseManualResults(std::string_view text);

ManualResults ReadManualResults(const std::string& folder);

// What could not be read, in words, for the standings and the window ("manual-results.json: entry 3
// (round) cannot be read..."); empty when the file was read whole or is missing.
std::string ManualResultsProblemText(const ManualResults& read, Language language);

// The manual results as rows: status manual, no file, read at the time entered.
std::vector<Row> ManualRows(const std::string& folder);

enum class ManualOutcome {
    Added,
    Replaced, // the competitor's earlier result in the round was withdrawn with the new one's reason
    Removed,
    NotFound,    // no manual result of that competitor in that round; nothing written
    NotAFolder,  // text::ContestNotAFolder
    ReadOnly,    // text::ContestReadOnly
    BadValue,    // the round, number or value is out of range; nothing written
    NotOurs,     // manual-results.json cannot be read as a file of ours (damaged, too large, another
                 // program's): left as it is (ManualResultsProblemText says why)
    Damaged,     // some of its entries cannot be read (ManualResultsProblemText names them): left as it is
    LockBroken,  // the folder's lock file cannot be used (text::ContestLockBroken)
    TooMany,     // kMostManualResults already
    CannotWrite, // the file or the folder's lock could not be written; the file stays as it was
};

// Adds the result; one the competitor already has in the round is withdrawn in the same step, with the new
// result's reason (then Replaced, and `replaced` gets the earlier one when given). The file is written only
// when it was read whole (`seen`, when given, gets what was read).
ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result,
                              ManualResult* replaced = nullptr, ManualResults* seen = nullptr);

// Withdraws the competitor's manual result in the round, with the judge's reason (Removed or NotFound);
// `removed` gets it when given. The file is written only when it was read whole, as above.
ManualOutcome RemoveManualResult(const std::string& folder, uint32_t competitor, int round,
                                 const std::string& reason, const ReadTime& at,
                                 ManualResult* removed = nullptr, ManualResults* seen = nullptr);

} // namespace alt::contest
