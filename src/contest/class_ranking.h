#pragma once
// A contest's results class by class: each class ranked under its own rule from the values its
// flights count, with the roster's names, and its teams when the contest ranks teams.
#include <string>
#include <vector>

#include "contest/contest_setup.h"
#include "contest/ranking.h"
#include "contest/scoring.h"

namespace alt::contest {

struct ClassRanking {
    ClassRule rule;                   // id "" for competitors without a class of the contest's rules
    std::vector<OverallPlace> places; // place within the class
    std::vector<int> rounds;          // the rounds in which any of the class counted, ascending
    std::vector<TeamStanding> teams;  // empty unless the contest ranks teams
};

// "2/3" for a target class's series short of rounds (flown of counted); empty when it is complete, has
// nothing flown, or the class counts no targets.
std::string SeriesMark(const OverallPlace& place);
// The judge's penalties of one round's flight (or with no round, on the total) in a few words, shown
// beside the value they change: "metres 15, zero"; empty when there are none.
std::string PenaltyNote(const std::vector<PenaltyMark>& marks, std::optional<int> round);
// Every penalty with its round and reason, for a CSV field: "R1 metres 15 (late start); bonus 5 (static)".
std::string PenaltyList(const std::vector<PenaltyMark>& marks);
// The unit of a target class's distances: "m", or "%" when the class measures in per cent.
std::string DistanceUnit(const ClassRule& rule);

// A round of one class under its rule: a target class by the distance to the round's target (lowest
// first; a flight of a round without a target is listed last without a place), any other class as
// RankRound ranks it. `rows` after ApplyContestSetup.
std::vector<RoundPlace> RankClassRound(const std::vector<Row>& rows, int round, const ClassRule& rule);

// A day's rows: those of its rounds alone (`rows` after ApplyContestSetup), so that its standings rank
// what was flown that day.
std::vector<Row> RowsOfRounds(const std::vector<Row>& rows, const std::vector<int>& rounds);

// True when the folder's setup changes how it is ranked (a roster, classes or penalties): without them the
// contest is ranked as it always was.
bool RanksByClass(const ContestSetup& setup);

// Rows after ApplyContestSetup. Classes in the order contest.json lists them, then classes the roster
// names that contest.json does not, then the competitors without a class. A competitor on the roster
// is listed in their class even before a flight of theirs counts.
std::vector<ClassRanking> RankClasses(const std::vector<Row>& rows, const ContestSetup& setup);

} // namespace alt::contest
