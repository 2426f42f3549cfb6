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

// True when the folder's setup changes how it is ranked (a roster or classes): without either the
// contest is ranked as it always was.
bool RanksByClass(const ContestSetup& setup);

// Rows after ApplyContestSetup. Classes in the order contest.json lists them, then classes the roster
// names that contest.json does not, then the competitors without a class. A competitor on the roster
// is listed in their class even before a flight of theirs counts.
std::vector<ClassRanking> RankClasses(const std::vector<Row>& rows, const ContestSetup& setup);

} // namespace alt::contest
