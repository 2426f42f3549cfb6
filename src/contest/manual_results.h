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

struct ManualResults {
    std::vector<ManualResult> results;
    bool unreadable = false; // the file is there but is not one of ours (it is then never replaced)
};

std::string ManualResultsText(const std::vector<ManualResult>& results);
// Entries that do not read (wrong types, values out of range) are left out; nothing when the text is not
// a file of this kind at all.
std::optional<std::vector<ManualResult>> ParseManualResults(std::string_view text);

ManualResults ReadManualResults(const std::string& folder);

// The manual results as rows: status manual, no file, read at the time entered.
std::vector<Row> ManualRows(const std::string& folder);

enum class ManualOutcome {
    Added,
    NotAFolder,  // text::ContestNotAFolder
    ReadOnly,    // text::ContestReadOnly
    BadValue,    // the round, number or value is out of range; nothing written
    NotOurs,     // manual-results.json holds something this program did not write: left as it is
    TooMany,     // kMostManualResults already
    CannotWrite, // the file or the folder's lock could not be written; the file stays as it was
};

ManualOutcome AddManualResult(const std::string& folder, const ManualResult& result);

} // namespace alt::contest
