#pragma once
// The judges' desk in the journal: an altimeter issued to a competitor, taken back, and the competitor's
// answer to the verdict are journal entries; the register of every altimeter the contest has seen is
// made from them, so that it survives a restart and reads the same on every laptop of a shared folder.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/language.h"

namespace alt::contest {

// The journal kinds of the desk's steps; none of them changes the results.
inline constexpr const char* kDeskIssueKind = "desk_issue";
inline constexpr const char* kDeskReturnKind = "desk_return";
inline constexpr const char* kDeskVerdictKind = "desk_verdict";
bool IsDeskKind(const std::string& kind);

// How long an altimeter may be out before the register calls it overdue, by default.
inline constexpr int kDefaultOverdueMinutes = 30;
inline constexpr int kLongestOverdueMinutes = 24 * 60;

enum class AltimeterState {
    Issued,      // handed to a competitor and not taken back
    Returned,    // taken back after its last issue
    NeverIssued, // its flights are in the folder, the desk never issued it
};
// "issued", "returned", "never_issued".
const char* AltimeterStateName(AltimeterState state);

// An issue as the journal holds it.
struct DeskIssue {
    uint32_t serial = 0;
    uint32_t competitor = 0;
    int round = 0;
    std::string model, firmware, name;
    std::string local; // when, local time "YYYY-MM-DDTHH:MM:SS"
    std::string utc;   // when, "YYYY-MM-DDTHH:MM:SSZ"
};

struct AltimeterRecord {
    uint32_t serial = 0;
    AltimeterState state = AltimeterState::NeverIssued;
    std::optional<uint32_t> competitor; // of the last issue
    std::optional<int> round;
    std::string since; // local time of the last issue or return; empty when never issued
    std::string model, firmware;
    std::vector<std::string> flights; // the folder's flight files read from it, in journal order
    bool overdue = false;             // issued longer ago than the register's limit
};

// Every altimeter of the folder's journal, by serial number. `now` and `overdueMinutes` decide which
// issued ones are overdue.
std::vector<AltimeterRecord> ReadAltimeterRegister(const std::string& folder, std::time_t now,
                                                   int overdueMinutes = kDefaultOverdueMinutes);

// The issue not yet taken back of an altimeter, or of a competitor (their latest).
std::optional<DeskIssue> OpenIssueOfAltimeter(const std::string& folder, uint32_t serial);
std::optional<DeskIssue> OpenIssueOfCompetitor(const std::string& folder, uint32_t competitor);
// The competitors of `round` who were issued an altimeter in it (taken back or not).
std::vector<uint32_t> IssuedInRound(const std::string& folder, int round);

// The register as JSON: one object per altimeter {"serial", "state", "competitor", "round", "since",
// "flights", "overdue"}.
Json RegisterJson(const std::vector<AltimeterRecord>& records);
// The register as a table for a terminal or the window, with a heading line.
std::string RegisterText(const std::vector<AltimeterRecord>& records, Language language);

// Seconds since 1970 of the journal's "YYYY-MM-DDTHH:MM:SSZ"; nothing for another text.
std::optional<std::time_t> ParseUtcText(const std::string& text);

} // namespace alt::contest
