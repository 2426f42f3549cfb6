/*
 * Reads the open contest's roster and writes one typed line at a time back into it. The caller
 * takes a reading first and hands the same one to the save, which applies the line to it, writes
 * the roster file, then refreshes both the reading and the window's contest. The reading thus
 * links one save to the next.
 */
#include "ui/logic/roster_view.h"

#include "commands/setup_problem_texts.h"
#include "contest/contest_folder.h"
#include "ui/logic/contest_panel.h"

namespace alt::ui {

namespace roster_text {
const TextPair MenuRoster{TextId::RosterViewMenuRoster};
const TextPair RosterTitle{TextId::RosterViewRosterTitle};
const TextPair RosterAdd{TextId::RosterViewRosterAdd};
const TextPair RosterCorrect{TextId::RosterViewRosterCorrect};
const TextPair RosterClose{TextId::RosterViewRosterClose};
const TextPair RosterLineTitle{TextId::RosterViewRosterLineTitle};
const TextPair RosterReplace1{TextId::RosterViewRosterReplace1};
const TextPair RosterReplace2{TextId::RosterViewRosterReplace2};
const TextPair RosterReplace3{TextId::RosterViewRosterReplace3};
const TextPair RosterWarnings{TextId::RosterViewRosterWarnings};
const TextPair RosterLineRefused{TextId::RosterViewRosterLineRefused};
const TextPair RosterSaved{TextId::RosterViewRosterSaved};
const TextPair RosterChangedMeanwhile{TextId::RosterViewRosterChangedMeanwhile};
const TextPair RosterCannotWrite{TextId::RosterViewRosterCannotWrite};
const TextPair RosterHasProblems{TextId::RosterViewRosterHasProblems};
const TextPair RosterNone{TextId::RosterViewRosterNone};
const TextPair RosterLineNumber{TextId::RosterViewRosterLineNumber};

namespace {
const TextPair kNumber{TextId::RosterViewNumber};
const TextPair kName{TextId::RosterViewName};
const TextPair kClub{TextId::RosterViewClub};
const TextPair kNation{TextId::RosterViewNation};
const TextPair kClass{TextId::RosterViewClass};
const TextPair kTeam{TextId::RosterViewTeam};
const TextPair kAltimeter{TextId::RosterViewAltimeter};
const TextPair kLicence{TextId::RosterViewLicence};
} // namespace

// The order here is the order of the columns. The pointers stay valid because they point at
// constants that live as long as the program.
const std::vector<const TextPair*>& RosterHeadings() {
    static const std::vector<const TextPair*> headings = {&kNumber, &kName, &kClub,      &kNation,
                                                          &kClass,  &kTeam, &kAltimeter, &kLicence};
    return headings;
}
} // namespace roster_text

contest::RosterReading OpenContestRoster(const MainWindowModel& model) {
    if (!model.contest.folder) return {};
    return contest::ReadRoster(model.contest.folder->path);
}

// A refusal returns with saved false. A contest not open for change adds no problem text here, so
// a caller must test saved, not whether problems is empty.
RosterLineOutcome SaveRosterLine(MainWindowModel& model, contest::RosterReading& reading,
                                 std::optional<std::size_t> replacing, const contest::RosterLine& line) {
    RosterLineOutcome outcome;
    const Language lang = model.LanguageIndex;
    if (!ContestOpenForChange(model)) return outcome;
    // The general sentence goes first and the file's own problems follow it.
    if (!reading.problems.empty()) {
        outcome.problems.push_back(roster_text::RosterHasProblems.Pick(lang));
        for (const std::string& problem : commands::RosterProblemTexts(reading.problems, lang))
            outcome.problems.push_back(problem);
        return outcome;
    }
    // The edit yields a whole new roster; its problems are collected first, so a refused line
    // never reaches the file.
    const contest::RosterParse edit = contest::EditRoster(reading.roster, replacing, line);
    for (const contest::RosterProblem& problem : edit.problems)
        outcome.problems.push_back(commands::RosterProblemText(problem, lang));
    if (!outcome.problems.empty()) return outcome;
    const std::string& folder = model.contest.folder->path;
    // reading.text tells the save which contents the edit started from.
    switch (contest::SaveRoster(folder, edit.roster, reading.text)) {
    case contest::RosterSave::Done:
        break;
    case contest::RosterSave::ChangedMeanwhile:
        outcome.problems.push_back(roster_text::RosterChangedMeanwhile.Pick(lang));
        return outcome;
    case contest::RosterSave::CannotWrite:
        outcome.problems.push_back(roster_text::RosterCannotWrite.Pick(lang) +
                                   contest::PathInFolder(folder, contest::kRosterFileName));
        return outcome;
    }
    outcome.saved = true;
    // Read again so that a second save through this reading carries the text now on disk; the old
    // text would count as changed meanwhile.
    reading = contest::ReadRoster(folder);
    outcome.warnings = commands::RosterProblemTexts(reading.warnings, lang);
    FollowContestFolder(model); // names, classes and marks of the rows follow the roster
    // A replaced line keeps its index and a late entry is taken to be the last: with 12 entries
    // after the edit, replacing 3 gives 3, and no replacing gives 11.
    const std::size_t at =
        replacing && *replacing < edit.roster.entries.size() ? *replacing : edit.roster.entries.size() - 1;
    model.SetStatus(roster_text::RosterSaved, std::to_string(edit.roster.entries.at(at).competitor));
    return outcome;
}

} // namespace alt::ui
