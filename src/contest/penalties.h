#pragma once
// The judge's penalties and bonuses, kept in the folder's penalties.json: on a flight (by its file name)
// metres, per cent or points off, or zero; on a competitor points taken off or added to the total, each
// with its reason and when it was entered. Written whole under the folder's lock like the manual
// results; a file that cannot be read whole is never written over.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "contest/read_time.h"
#include "core/enum_names.h"
#include "core/json.h"

namespace alt::contest {

inline constexpr const char* kPenaltiesFileName = "penalties.json";
inline constexpr std::size_t kMostPenalties = 5000;
inline constexpr double kLargestPenalty = 100000.0; // metres or points
inline constexpr double kLargestPercent = 100.0;

// Bonus: points added to a competitor's total (the static judges' points).
enum class PenaltyKind { Metres, Percent, Points, Zero, Bonus };

// The kind as the files and the command line name it: "metres", "percent", "points", "zero", "bonus".
const char* PenaltyKindName(PenaltyKind kind);
std::optional<PenaltyKind> PenaltyKindOfName(std::string_view name);

struct Penalty {
    std::string file;        // a flight's penalty: its file name in the folder; empty: the competitor's own
    uint32_t competitor = 0; // the competitor's own (points or bonus)
    PenaltyKind kind = PenaltyKind::Points;
    double amount = 0.0; // at least 0; zero takes none
    std::string reason;
    ReadTime enteredAt;
    bool operator==(const Penalty&) const = default;
};

struct WithdrawnPenalty {
    Penalty penalty;
    std::string reason;
    ReadTime withdrawnAt;
    bool operator==(const WithdrawnPenalty&) const = default;
};

// Why penalties.json could not be read whole, as a code; the words are made where it is shown.
enum class PenaltiesProblem {
    None,
    NotRegular,
    TooLarge,
    CannotRead,
    NotJson,
    NotOurs,
    TooMany,
    BadEntry,
    BadWithdrawn
};

constexpr std::string_view NameOf(PenaltiesProblem problem) {
    switch (problem) {
    case PenaltiesProblem::None:
        return "none";
    case PenaltiesProblem::NotRegular:
        return "not_regular";
    case PenaltiesProblem::TooLarge:
        return "too_large";
    case PenaltiesProblem::CannotRead:
        return "cannot_read";
    case PenaltiesProblem::NotJson:
        return "not_json";
    case PenaltiesProblem::NotOurs:
        return "not_ours";
    case PenaltiesProblem::TooMany:
        return "too_many";
    case PenaltiesProblem::BadEntry:
        return "bad_entry";
    case PenaltiesProblem::BadWithdrawn:
        return "bad_withdrawn";
    }
    return {};
}

struct Penalties {
    std::vector<Penalty> entries;
    std::vector<WithdrawnPenalty> withdrawn;
    // None when read whole (or missing); else what could not be read.
    PenaltiesProblem problem = PenaltiesProblem::None;
    JsonProblem json = JsonProblem::None; // for NotJson
    std::size_t entry = 0;                // for BadEntry and BadWithdrawn: the entry, counted from 1
    std::string badKey{};                 // and the key that keeps it from being read (may be empty)
    bool Whole() const { return problem == PenaltiesProblem::None; }
};

// An amount the kind allows: at least 0, at most 100 per cent or 100000 metres or points; zero's is 0.
bool PenaltyFits(const Penalty& penalty);

std::string PenaltiesText(const Penalties& penalties);
// Nothing of the file counts unless it is read whole: `problem` names what is wrong ("entry 3 (kind)").
Penalties ParsePenaltiesText(std::string_view text);
Penalties ReadPenalties(const std::string& folder);

enum class PenaltyOutcome {
    Added,
    Removed,
    NotFound,    // nothing of that kind on that flight or competitor; nothing written
    BadValue,    // kind and amount do not go together; nothing written
    NotAFolder,  // text::ContestNotAFolder
    ReadOnly,    // text::ContestReadOnly
    Damaged,     // penalties.json cannot be read whole (Penalties::problem): left as it is
    LockBroken,  // text::ContestLockBroken
    TooMany,     // kMostPenalties already
    CannotWrite, // the file stays as it was
};

// Adds `penalty` under the folder's lock (`seen` gets what was read).
PenaltyOutcome AddPenalty(const std::string& folder, const Penalty& penalty, Penalties* seen = nullptr);
// Withdraws, with the judge's reason, every penalty (`bonus` false) or every bonus (true) on the flight
// `file`, or when `file` is empty on the competitor's own total.
PenaltyOutcome RemovePenalties(const std::string& folder, const std::string& file, uint32_t competitor,
                               bool bonus, const std::string& reason, const ReadTime& at,
                               Penalties* seen = nullptr);

} // namespace alt::contest
