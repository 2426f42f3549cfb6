#pragma once
// The words of what cannot be used of a contest folder's roster, contest.json and penalties.json: the
// readers below return codes with the file, line or class and the detail, and both programs word them
// here, in the language they show.
#include <string>
#include <vector>

#include "contest/contest_setup.h"
#include "contest/penalties.h"
#include "contest/roster.h"
#include "core/language.h"

namespace alt::commands {

// What is wrong, without the file and line: "the competitor number is already on line 2".
std::string RosterProblemWhat(const contest::RosterProblem& problem, Language language);
// "roster.csv, line 3: ..." (the problem's file; `file` when given instead).
std::string RosterProblemText(const contest::RosterProblem& problem, Language language);
std::string RosterProblemText(const std::string& file, const contest::RosterProblem& problem,
                              Language language);
std::vector<std::string> RosterProblemTexts(const std::vector<contest::RosterProblem>& problems,
                                            Language language);

// "contest.json: class 2 (TGT): ...".
std::string RulesProblemText(const contest::RulesProblem& problem, Language language);
std::vector<std::string> RulesProblemTexts(const std::vector<contest::RulesProblem>& problems,
                                           Language language);

// "penalties.json: entry 3 (kind); no penalty or bonus is counted ..."; empty when read whole.
std::string PenaltiesProblemText(const contest::Penalties& read, Language language);

// Every problem of the setup, in the order the files are read: roster.csv, manual-results.json,
// contest.json, penalties.json.
std::vector<std::string> SetupProblemTexts(const contest::ContestSetup& setup, Language language);
// What of manual-results.json could not be read, for the standings to say beside the results: empty
// when every manual result was read.
std::string ManualProblemText(const contest::ContestSetup& setup, Language language);

} // namespace alt::commands
