#include "ui/logic/roster_view.h"

#include "commands/setup_problem_texts.h"
#include "contest/contest_folder.h"
#include "ui/logic/contest_panel.h"

namespace alt::ui {

namespace roster_text {
const TextPair MenuRoster{"Lista zawodników…", "Roster…"};
const TextPair RosterTitle{"Lista zawodników", "Roster"};
const TextPair RosterAdd{"Dopisz zawodnika…", "Add a late entry…"};
const TextPair RosterCorrect{"Popraw wiersz…", "Correct the line…"};
const TextPair RosterClose{"Zamknij", "Close"};
const TextPair RosterLineTitle{"Wiersz listy zawodników", "Roster line"};
const TextPair RosterReplace1{"Folder zawodów ma już listę zawodników (zawodników: ",
                              "The contest folder has a roster already (competitors: "};
const TextPair RosterReplace2{"). Zastąpić ją listą z pliku ", "). Replace it with the roster of "};
const TextPair RosterReplace3{" (zawodników: ", " (competitors: "};
const TextPair RosterWarnings{"Uwaga:", "Note:"};
const TextPair RosterLineRefused{"Wiersza nie zapisano; lista zawodników pozostała bez zmian:",
                                 "The line was not written; the roster was left as it was:"};
const TextPair RosterSaved{"Zapisano listę zawodników, zawodnik ", "Roster saved, competitor "};
const TextPair RosterChangedMeanwhile{
    "Plik roster.csv zmienił się od otwarcia listy; otwórz listę ponownie.",
    "roster.csv has changed since the roster was opened; open the roster again."};
const TextPair RosterCannotWrite{"Nie można zapisać pliku ", "Cannot write the file "};
const TextPair RosterHasProblems{
    "Plik roster.csv ma błędy; popraw go albo zaimportuj listę ponownie, zanim zmienisz ją tutaj:",
    "roster.csv has problems; mend it or import the roster again before changing it here:"};
const TextPair RosterNone{"Zawody nie mają jeszcze listy zawodników.", "The contest has no roster yet."};
const TextPair RosterLineNumber{"wiersz", "line"};

namespace {
const TextPair kNumber{"Numer", "Number"};
const TextPair kName{"Imię i nazwisko", "Name"};
const TextPair kClub{"Klub", "Club"};
const TextPair kNation{"Kraj", "Nation"};
const TextPair kClass{"Klasa", "Class"};
const TextPair kTeam{"Drużyna", "Team"};
const TextPair kAltimeter{"Altimetr", "Altimeter"};
const TextPair kLicence{"Licencja", "Licence"};
} // namespace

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

RosterLineOutcome SaveRosterLine(MainWindowModel& model, contest::RosterReading& reading,
                                 std::optional<std::size_t> replacing, const contest::RosterLine& line) {
    RosterLineOutcome outcome;
    const Language lang = model.LanguageIndex;
    if (!ContestOpenForChange(model)) return outcome;
    if (!reading.problems.empty()) {
        outcome.problems.push_back(roster_text::RosterHasProblems.Pick(lang));
        for (const std::string& problem : commands::RosterProblemTexts(reading.problems, lang))
            outcome.problems.push_back(problem);
        return outcome;
    }
    const contest::RosterParse edit = contest::EditRoster(reading.roster, replacing, line);
    for (const contest::RosterProblem& problem : edit.problems)
        outcome.problems.push_back(commands::RosterProblemText(problem, lang));
    if (!outcome.problems.empty()) return outcome;
    const std::string& folder = model.contest.folder->path;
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
    reading = contest::ReadRoster(folder);
    outcome.warnings = commands::RosterProblemTexts(reading.warnings, lang);
    FollowContestFolder(model); // names, classes and marks of the rows follow the roster
    const std::size_t at =
        replacing && *replacing < edit.roster.entries.size() ? *replacing : edit.roster.entries.size() - 1;
    model.SetStatus(roster_text::RosterSaved, std::to_string(edit.roster.entries.at(at).competitor));
    return outcome;
}

} // namespace alt::ui
