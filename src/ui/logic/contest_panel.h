#pragma once
// The contest panel's commands without a toolkit: a contest folder opened or made, the round the
// judge reads, every successful download saved into the folder, a row shown as the current or the
// comparison flight, the void mark, and the results written as CSV. The folder is the database: the
// rows are read back from it after every change.
#include <cstddef>
#include <string>

#include "commands/flight_commands.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

// "Nowe zawody…": a folder (made when missing) and the contest's name.
void NewContestClick(MainWindowModel& model);
// "Otwórz zawody…".
void OpenContestClick(MainWindowModel& model);
// Opens the folder as the contest and remembers it, asking first when the folder holds no contest yet;
// `quiet` (the contest remembered from the last run) asks nothing and tells nothing when it is gone.
bool OpenContestAt(MainWindowModel& model, const std::string& folder, bool quiet = false);
// The contest remembered from the last run, if it is still there.
void ReopenRememberedContest(MainWindowModel& model);

// The round the judge reads next (1..9), kept in contest.json so that it survives a restart.
void ChooseContestRound(MainWindowModel& model, int round);

// True when a contest is open and its folder may be changed; otherwise the judge is told why not.
bool ContestOpenForChange(MainWindowModel& model);

// "Importuj listę zawodników…": a spreadsheet's CSV checked whole and kept as the folder's roster.csv;
// a file with any problem changes nothing, and every problem is named with its line.
void ImportRosterClick(MainWindowModel& model);

// After a successful download while a contest is open: the flight goes into the folder under the
// panel's round (once: the status bar names the file that already holds the same bytes), is filtered,
// and the table is read again; the altimeter's previous flight (no new measurement) goes in marked old.
// Nothing happens without a contest.
void AddDownloadToContest(MainWindowModel& model, bool previousFlight = false);

// Reads the rows again when another program or laptop changed the folder since the last read; true when
// it did. Called every second while a contest is open.
bool FollowContestFolder(MainWindowModel& model);

void ShowContestRow(MainWindowModel& model, std::size_t row, commands::WhichFlight which);
// A valid row is marked void after the question for its reason; a void row becomes valid again.
void ToggleContestVoid(MainWindowModel& model, std::size_t row);
// "Wyniki (CSV)…": the standings as the results window saves them (commands::ResultsCsv): class by class
// with a roster or classes, else the overall ranking with a column per round.
void ExportContestResults(MainWindowModel& model);

} // namespace alt::ui
