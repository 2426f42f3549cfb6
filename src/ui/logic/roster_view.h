#pragma once
// The roster in the window without a toolkit: the import that asks before it replaces a roster, and the
// roster view's late entry and correction, checked by the reader an imported file meets.
#include <optional>
#include <string>
#include <vector>

#include "contest/roster.h"
#include "contest/roster_file.h"
#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

namespace roster_text {
extern const TextPair MenuRoster, RosterTitle, RosterAdd, RosterCorrect, RosterClose, RosterLineTitle;
extern const TextPair RosterReplace1, RosterReplace2,
    RosterReplace3;                      // the question before an import replaces
extern const TextPair RosterWarnings;    // above the warnings of an import or an edit
extern const TextPair RosterLineRefused; // above the problems of a typed line
extern const TextPair RosterSaved;       // followed by the competitor's number
extern const TextPair RosterChangedMeanwhile, RosterCannotWrite, RosterHasProblems, RosterNone;
extern const TextPair RosterLineNumber; // the vertical header: the line of roster.csv
// The columns' headings: number, name, club, nation, class, team, altimeter, licence.
const std::vector<const TextPair*>& RosterHeadings();
} // namespace roster_text

// The open contest's roster.csv as it is now.
contest::RosterReading OpenContestRoster(const MainWindowModel& model);

struct RosterLineOutcome {
    bool saved = false;
    std::vector<std::string> problems; // why the line was not written ("roster.csv, line N: ...")
    std::vector<std::string> warnings; // what was written but is worth a look
};

// Checks `line` in place of entry `replacing` of `reading`'s roster (or as a late entry) and writes
// the roster; `reading` then holds the roster as written. A roster.csv with problems of its own, or
// changed since `reading` was made, is not written over.
RosterLineOutcome SaveRosterLine(MainWindowModel& model, contest::RosterReading& reading,
                                 std::optional<std::size_t> replacing, const contest::RosterLine& line);

} // namespace alt::ui
