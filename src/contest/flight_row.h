#pragma once
// One row of a contest table: a flight file of the folder with its round, numbers, figures, time of
// reading and the judge's void mark, or the problem that keeps the file from being a flight.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/apex_doubts.h"
#include "core/texts.h"

namespace alt::contest {

// Why a file of the folder is listed without figures.
enum class RowProblem {
    None,             // a flight
    CannotRead,       // the file cannot be opened or read (permissions, ...)
    NotRegular,       // a FIFO, device or folder under a flight's name ("not a regular file")
    Empty,            // zero bytes
    NoMeasurement,    // too short to hold a flight, or no sample at all ("Brak pomiaru")
    NoGroundPressure, // not a flight: no pressure found on Earth among its first samples
    AltitudeSpan,     // not a flight: more than 10 km between its lowest and highest point
};

const TextPair& ProblemText(RowProblem problem);

// What a flight's bytes give, whatever file holds them: the numbers of its header and the figures the
// window's fields show. The results cache keeps these by the image's digest.
struct FlightFigures {
    RowProblem problem = RowProblem::None;
    uint32_t competitor = 0;       // from the header (when it could be decoded)
    uint32_t serial = 0;           // from the header
    std::optional<double> rawMaxM; // the maximum field after loading, one decimal ("maximum_m" of info)
    std::optional<double> apexM;   // the filter's estimate ("value_m" of filter), when it filtered
    int confidence = -1;           // the filter's: -1 not filtered, 0 doubtful, 1 plausible, 2 confirmed
    // The robust estimate beside the filter's ("robust_apex" of filter): its apex, the half-width of its
    // 95 % band and its doubts; empty when it could not be made.
    std::optional<double> robustApexM;
    std::optional<double> robustBandM;
    std::vector<analysis::ApexDoubt> robustDoubts;

    bool operator==(const FlightFigures&) const = default;
};

// What the judge, or the read, says of a row. Only valid and manual rows count.
enum class RowStatus {
    Valid,
    Void,   // voided by the judge (`voided` true)
    NoData, // the altimeter gave nothing usable; a re-flight is allowed
    Old,    // the read said no new measurement: the previous flight, until the judge confirms it
    Manual, // a result the judge entered without a file
};

// The status as table --json and CSV name it, and `flight --status` reads it (with a hyphen).
constexpr std::string_view NameOf(RowStatus status) {
    switch (status) {
    case RowStatus::Valid:
        return "valid";
    case RowStatus::Void:
        return "void";
    case RowStatus::NoData:
        return "no_data";
    case RowStatus::Old:
        return "old";
    case RowStatus::Manual:
        return "manual";
    }
    return {};
}
inline const char* StatusCode(RowStatus status) {
    return NameOf(status).data(); // each name is a whole literal
}

// A penalty or bonus the judge gave, as the sheets show it beside the value it changes: its kind
// ("metres", "percent", "points", "zero", "bonus"), amount and reason; `round` empty for the competitor's
// own (on the total).
struct PenaltyMark {
    std::string kind;
    double amount = 0.0;
    std::string reason;
    std::optional<int> round;
    bool operator==(const PenaltyMark&) const = default;
};

struct Row {
    int round = 0;           // from the file name, else from the sidecar, else 0
    uint32_t competitor = 0; // from the file name, else from the flight's header
    uint32_t serial = 0;     // from the file name, else from the flight's header
    std::optional<double> rawMaxM;
    std::optional<double> apexM; // empty when the filter could not run (below 5 samples/s, too short)
    int confidence = -1;
    std::optional<double> robustApexM; // the robust estimate, its band and its doubts (FlightFigures)
    std::optional<double> robustBandM;
    std::vector<analysis::ApexDoubt> robustDoubts;
    std::string readAt;  // ISO 8601 local time: from the file name, else the file's modification time
    std::string file;    // the name in the folder (a table of files: the path as given)
    std::string path;    // the path to open the flight with
    bool voided = false; // the judge's mark, from the sidecar
    std::string voidReason;
    RowStatus status = RowStatus::Valid; // Void exactly when `voided`
    std::string statusReason;            // the reason of any status but valid (void's is `voidReason` too)
    std::optional<double> manualM;       // a manual result's value
    // The judge corrected the competitor number and round; `competitor` and `round` hold the correction.
    bool corrected = false;
    std::string correctionReason;
    uint32_t originalCompetitor = 0;
    int originalRound = 0;
    // A contest file whose bytes no longer match its sidecar's digest, not accepted by the judge: listed
    // with what its name says, never counted.
    bool altered = false;
    // A sidecar of ours beside it cannot be read (cut short, no JSON, past a limit): what the judge said
    // of the flight is unknown, so it does not count until the judge marks it again.
    bool sidecarUnreadable = false;
    // The same bytes as an earlier file of the folder (a copy or a link under another name): this name
    // of the file it repeats; the bytes count once, under the first name.
    std::string duplicateOf;
    // The judge accepted bytes that had changed after the reading; the reason they gave.
    bool changeAccepted = false;
    std::string acceptedReason;
    RowProblem problem = RowProblem::None;
    std::string imageSha256; // the digest of the file's bytes; empty when it could not be read
    std::string figuresKey;  // the results cache's key: the digest, joined with the sidecar's reading

    // From the roster and the class rules (empty in a contest without them).
    std::string name, club, nation, className, team;
    bool notOnRoster = false;       // the contest has a roster and this number is not on it
    bool altimeterMismatch = false; // the altimeter was handed to someone else, or another one to them
    bool replaced = false;          // a later read of the same competitor in the same round counts
    std::optional<double> value;    // what the round counts under the class rule; nothing: not counted
    bool noTarget = false;          // counted in a target class's round that has no target: scores nothing
    std::vector<PenaltyMark> penalties; // the judge's penalties on this flight (`value` is after them)
    double distanceAdded = 0.0;         // a target class: what they add to the round's distance
    // What the contest's journal does not explain of this file or its sidecar, in words of the language
    // the window reads the folder in; only the window fills it (from the journal check).
    std::vector<std::string> unexplained;

    bool NoRound() const { return round == 0; }
    // Whether the row can count in a ranking at all (a re-flight may still replace it).
    bool Counts() const {
        return IsFlight() && !voided && (status == RowStatus::Valid || status == RowStatus::Manual) &&
               !NoRound() && !altered && !sidecarUnreadable && duplicateOf.empty();
    }

    bool IsFlight() const { return problem == RowProblem::None; }
    // The status with the void mark first (a row voided by hand is void whatever else it says).
    RowStatus ShownStatus() const { return voided ? RowStatus::Void : status; }
    const std::string& ShownReason() const { return voided ? voidReason : statusReason; }
    // Shown like the maximum field after a doubtful filter run (yellow).
    bool IsDoubtful() const { return confidence == 0; }
    // The robust estimate names a doubt: the judge looks at the chart before posting.
    bool RobustInDoubt() const { return robustApexM.has_value() && !robustDoubts.empty(); }

    bool operator==(const Row&) const = default;
};

} // namespace alt::contest
