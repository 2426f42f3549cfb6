/*
 * Gathers what a contest folder's side files say into one ContestSetup and applies it to the rows
 * of the flight table. Applying takes two passes: the first matches rows to the roster and settles
 * which read of a competitor's round stands, the second values the standing reads by their class's
 * rule and takes the penalties on them. Penalties that name no file stay out of the rows; they are
 * listed and summed per competitor by separate functions. The row flags are turned into codes
 * last, from fields that applying has filled.
 */
#include "contest/contest_setup.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/manual_results.h"
#include "contest/roster_file.h"
#include "contest/small_file.h"
#include "platform/file_system.h"

namespace alt::contest {

namespace {

// roster.csv, manual-results.json's problem and contest.json.
ContestSetup ReadSetupFiles(const std::string& folder, const ContestFileReading* contestFile) {
    ContestSetup setup;
    RosterReading roster = ReadRoster(folder);
    setup.roster = std::move(roster.roster);
    setup.problems.roster = std::move(roster.problems);
    ManualResults manual = ReadManualResults(folder);
    setup.problems.manual.problem = manual.problem;
    setup.problems.manual.json = manual.json;
    setup.problems.manual.badEntries = std::move(manual.badEntries);
    setup.problems.manual.unreadable = manual.unreadable;
    // A reading handed in is used even when it holds a problem; the folder is read only when the
    // pointer is null.
    const ContestFileReading file = contestFile ? *contestFile : ReadContestFileOnce(folder);
    setup.problems.contestFile = file.problem;
    setup.problems.contestJson = file.json;
    // Without a usable contest.json the roster and the problems found so far are still returned,
    // and the rules stay empty, so RuleOfClass falls back to its usual rule.
    if (!file.value) return setup;
    RulesReading rules = ReadContestRules(*file.value);
    setup.rules = std::move(rules.rules);
    setup.problems.rules = std::move(rules.problems);
    return setup;
}

// The flight's value after its penalties: metres or points off (never below 0), per cent off, or 0; in
// a target class the altitude stays (0 when zeroed) and the penalties add to the round's distance, a per
// cent one that share of the round's target (in a class measured in per cent: that many per cent).
void ApplyPenalties(Row& row, const ClassRule& rule, const std::vector<const Penalty*>& penalties) {
    const bool target = rule.rule == ScoringRule::Target;
    // The row must already have a value; ApplyContestSetup calls this only for rows that do.
    double value = *row.value;
    // Penalties apply in the order given, and the order matters: 100 less 10 metres and then 10
    // per cent gives 81, the other way round 80.
    for (const Penalty* penalty : penalties) {
        switch (penalty->kind) {
        case PenaltyKind::Zero:
            value = 0.0;
            break;
        case PenaltyKind::Metres:
        case PenaltyKind::Points:
            if (target)
                row.distanceAdded += penalty->amount;
            else
                value = std::max(0.0, value - penalty->amount);
            break;
        case PenaltyKind::Percent:
            // With a round target of 200, 5 per cent adds 10 to the distance; in a class measured
            // in per cent it adds 5 as it stands. A round without a target adds nothing.
            if (!target)
                value -= value * penalty->amount / 100.0;
            else if (rule.measure == TargetMeasure::Percent)
                row.distanceAdded += penalty->amount;
            else
                row.distanceAdded += TargetOfRound(rule, row.round).value_or(0.0) * penalty->amount / 100.0;
            break;
        case PenaltyKind::Bonus:
            break; // a competitor's, never a flight's
        }
    }
    // Rounding waits until all penalties are in, so that several small ones do not each add a
    // rounding error.
    row.value = RoundToDecimals(value, rule.decimals);
    row.distanceAdded = RoundToDecimals(row.distanceAdded, rule.decimals);
}

} // namespace

ContestSetup ReadContestSetup(const std::string& folder, const ContestFileReading* contestFile) {
    ContestSetup setup = ReadSetupFiles(folder, contestFile);
    setup.penalties = ReadPenalties(folder);
    return setup;
}

const ClassRule& RuleOfClass(const ContestSetup& setup, const std::string& className) {
    // Static because a reference is returned: a local rule would be gone before the caller could
    // use it.
    static const ClassRule usual{};
    const ClassRule* rule = setup.rules.Find(className);
    return rule ? *rule : usual;
}

std::optional<double> RoundValueOf(const Row& row, const ClassRule& rule) {
    if (!row.Counts()) return std::nullopt;
    const bool estimate = rule.value != RoundValue::Raw;
    // The choices fall through: a robust rule without a robust apex takes the plain apex, and
    // without that the raw maximum. A manual row takes the judge's value whatever the rule asks
    // for.
    const std::optional<double> value = row.status == RowStatus::Manual ? row.manualM
                                        : rule.value == RoundValue::Robust && row.robustApexM
                                            ? row.robustApexM
                                        : estimate && row.apexM ? row.apexM
                                                                : row.rawMaxM;
    if (!value) return std::nullopt;
    return RoundToDecimals(*value, rule.decimals);
}

void ApplyContestSetup(std::vector<Row>& rows, const ContestSetup& setup) {
    const Roster& roster = setup.roster;
    const RosterLookup lookup(roster);
    // The last read of each competitor and round: by time of reading, then by file name, a taken
    // name's "-2", "-3", ... after the name it repeats (a re-flight read in the same second).
    std::map<std::pair<uint32_t, int>, std::size_t> last;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // Cleared here because rows may be applied again. The marks set below fall only on this
        // row or an earlier one, so this reset never wipes a mark of the same pass.
        row.replaced = false;
        if (const RosterEntry* entry = lookup.Find(row.competitor)) {
            row.name = entry->name;
            row.club = entry->club;
            row.nation = entry->nation;
            row.className = entry->className;
            row.team = entry->team;
            row.notOnRoster = false;
            // A manual result was read from no altimeter.
            row.altimeterMismatch =
                entry->altimeter && *entry->altimeter != row.serial && row.status != RowStatus::Manual;
        } else {
            // An empty roster flags nobody, otherwise a contest without one would have every
            // flight marked.
            row.notOnRoster = row.IsFlight() && !roster.entries.empty();
            row.altimeterMismatch = false;
        }
        // A competitor whose line names an altimeter is judged by that line alone: an altimeter handed
        // to several competitors matches each of them. Without one, an altimeter handed to someone
        // else does not match.
        const RosterEntry* own = lookup.Find(row.competitor);
        // If competitor 12's line names altimeter 500 and competitor 7's line names none, a flight
        // by 7 with 500 is a mismatch. If 7's line also names 500, the check above has already
        // passed it and this one stays out.
        if (const RosterEntry* holder = lookup.HolderOf(row.serial);
            holder && holder->competitor != row.competitor && !(own && own->altimeter))
            row.altimeterMismatch = row.IsFlight() && row.status != RowStatus::Manual;
        if (!row.Counts()) continue;
        const auto key = std::make_pair(row.competitor, row.round);
        // emplace leaves an existing entry alone and returns it, so `at` leads to the read held so
        // far.
        const auto [at, added] = last.emplace(key, i);
        if (added) continue;
        const Row& held = rows[at->second];
        const bool later =
            row.readAt != held.readAt ? row.readAt > held.readAt : FlightFileBefore(held.file, row.file);
        // The loser is marked before the index moves on; the other way round the new read would
        // mark itself. If row 5 is later than row 2, row 2 is replaced and 5 is held; an earlier
        // row 8 is then itself replaced.
        rows[later ? at->second : i].replaced = true;
        if (later) at->second = i;
    }
    // Each flight's penalties, by its file name.
    std::map<std::string, std::vector<const Penalty*>, std::less<>> onFlight;
    // The map holds pointers into the setup's own entries, which outlive it.
    for (const Penalty& penalty : setup.penalties.entries)
        if (!penalty.file.empty()) onFlight[penalty.file].push_back(&penalty);
    // A separate pass, because a later row can still replace an earlier one until all have been
    // seen.
    for (Row& row : rows) {
        const ClassRule& rule = RuleOfClass(setup, row.className);
        row.value = row.replaced ? std::nullopt : RoundValueOf(row, rule);
        row.noTarget = row.value && rule.rule == ScoringRule::Target && !TargetOfRound(rule, row.round);
        // Both are reset so that applying the setup again does not add the same penalties twice.
        row.penalties.clear();
        row.distanceAdded = 0.0;
        const auto given = row.file.empty() ? onFlight.end() : onFlight.find(row.file);
        if (given == onFlight.end() || !row.IsFlight()) continue;
        for (const Penalty* penalty : given->second)
            row.penalties.push_back({PenaltyKindName(penalty->kind), penalty->amount, penalty->reason,
                                     row.round > 0 ? std::optional<int>(row.round) : std::nullopt});
        // A flight without a value still lists its penalties, but there is nothing to take them
        // off.
        if (row.value) ApplyPenalties(row, rule, given->second);
    }
}

std::vector<PenaltyMark> CompetitorPenalties(const ContestSetup& setup, uint32_t competitor) {
    std::vector<PenaltyMark> marks;
    for (const Penalty& penalty : setup.penalties.entries)
        if (penalty.file.empty() && penalty.competitor == competitor)
            marks.push_back({PenaltyKindName(penalty.kind), penalty.amount, penalty.reason, std::nullopt});
    return marks;
}

double TotalAdjustment(const ContestSetup& setup, const ClassRule& rule, uint32_t competitor) {
    // A bonus of 5 gives +5 and a penalty of 5 gives -5; in a target class the signs swap.
    const double sign = rule.rule == ScoringRule::Target ? -1.0 : 1.0; // lower is better there
    double adjustment = 0.0;
    for (const Penalty& penalty : setup.penalties.entries) {
        if (!penalty.file.empty() || penalty.competitor != competitor) continue;
        adjustment += penalty.kind == PenaltyKind::Bonus ? sign * penalty.amount : -sign * penalty.amount;
    }
    return adjustment;
}

std::vector<std::string> RowFlags(const Row& row) {
    std::vector<std::string> flags;
    if (row.notOnRoster) flags.emplace_back("not_on_roster");
    if (row.altimeterMismatch) flags.emplace_back("altimeter_mismatch");
    if (row.replaced) flags.emplace_back("replaced");
    if (row.corrected) flags.emplace_back("corrected");
    if (row.IsFlight() && row.NoRound()) flags.emplace_back("no_round");
    if (row.altered) flags.emplace_back("altered");
    if (row.noTarget) flags.emplace_back("no_target");
    if (row.sidecarUnreadable) flags.emplace_back("sidecar_unreadable");
    if (!row.duplicateOf.empty()) flags.emplace_back("duplicate");
    // An altered file shows only that flag, not the acceptance as well.
    if (row.changeAccepted && !row.altered) flags.emplace_back("change_accepted");
    return flags;
}

} // namespace alt::contest
