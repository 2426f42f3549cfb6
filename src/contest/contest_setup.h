#pragma once
// What a contest folder says about its flights besides the flights themselves: the roster (names,
// clubs, classes, teams, the altimeters handed out) and the scoring rules of its classes. Applied to
// the table's rows, it gives each flight its competitor's name, its flags and the value it counts.
#include <string>
#include <vector>

#include "contest/contest_file.h"
#include "contest/contest_rules.h"
#include "contest/flight_row.h"
#include "contest/manual_results.h"
#include "contest/penalties.h"
#include "contest/roster.h"

namespace alt::contest {

// What could not be used of roster.csv, manual-results.json, contest.json and penalties.json, as
// values: the words are made where they are shown.
struct SetupProblems {
    std::vector<RosterProblem> roster; // each naming roster.csv and its line
    ManualResults manual;              // its problem and bad entries only (the table reads the results)
    ContestFileProblem contestFile = ContestFileProblem::None;
    JsonProblem contestJson = JsonProblem::None; // for NotJson
    std::vector<RulesProblem> rules;
};

struct ContestSetup {
    Roster roster;
    ContestRules rules;
    Penalties penalties; // penalties.json: nothing counts of it unless it was read whole
    SetupProblems problems;
};

// roster.csv and contest.json of the folder, and what of manual-results.json could not be read; a
// folder without them gives an empty setup. `contestFile`: contest.json as the caller read it already
// (its folder's), so that one command reads it once.
ContestSetup ReadContestSetup(const std::string& folder, const ContestFileReading* contestFile = nullptr);

// The rule a class is scored by: its own, or for a competitor without a known class the contest's
// usual one (the best round, apex, one decimal).
const ClassRule& RuleOfClass(const ContestSetup& setup, const std::string& className);

// The value a flight counts in its round under `rule`: the estimated apex (the raw maximum when the
// filter could not run) or the raw maximum (a manual result: the judge's value), rounded as the class
// says. Nothing for a row that does not count (Row::Counts).
std::optional<double> RoundValueOf(const Row& row, const ClassRule& rule);

// The competitor's own penalties and bonuses (those on no flight), as marks.
std::vector<PenaltyMark> CompetitorPenalties(const ContestSetup& setup, uint32_t competitor);
// What they change of the competitor's total: bonuses less penalty points (a target class adds the
// penalty points to its distance and takes the bonuses off).
double TotalAdjustment(const ContestSetup& setup, const ClassRule& rule, uint32_t competitor);

// Fills each row's name, club, nation, class, team, flags and counted value (after the judge's
// penalties on the flight: metres, points or per cent off, or zero; in a target class they add to the
// distance instead, a per cent one that share of the round's target). Of several counted reads
// of one competitor in one round the last read counts and the others are marked replaced.
void ApplyContestSetup(std::vector<Row>& rows, const ContestSetup& setup);

// The row's flags as stable codes, in a fixed order.
std::vector<std::string> RowFlags(const Row& row);

} // namespace alt::contest
