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

struct ManualResults {
    std::vector<ManualResult> results;
    std::vector<WithdrawnResult> withdrawn;
    bool unreadable = false; // the file is there but is not one of ours (it is then never replaced)
};

std::string ManualResultsText(const std::vector<ManualResult>& results,
                              const std::vector<WithdrawnResult>& withdrawn = {});
// Entries that do not read (wrong types, values out of range) are left out; nothing when the text is not
// a file of this kind at all.
std::optional<std::vector<ManualResult>> ParseManualResults(std::string_view text);
// The withdrawn results of such a text (entries that do not read are left out).
std::vector<WithdrawnResult> ParseWithdrawnResults(std::string_view text);

ManualResults ReadManualResults(const std::string& folder);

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
    NotOurs,     // manual-results.json holds something this program did not write: left as it is
    TooMany,     // kMostManualResults already
    CannotWrite, // the file or the folder's lock could not be written; the file stays as it was
};

// Adds the result; one the competitor already has in the round is withdrawn in the same step, with the new
// result's reason (then Replaced, and `replaced` gets the earlier one when given).
ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result,
                              ManualResult* replaced = nullptr);

// Withdraws the competitor's manual result in the round, with the judge's reason (Removed or NotFound);
// `removed` gets it when given.
ManualOutcome RemoveManualResult(const std::string& folder, uint32_t competitor, int round,
                                 const std::string& reason, const ReadTime& at,
                                 ManualResult* removed = nullptr);

} // namespace alt::contest
