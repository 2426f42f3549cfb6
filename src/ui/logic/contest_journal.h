#pragma once
// The contest's journal from the window: "Sprawdź zawody" shows what the folder's journal does not
// explain (as altimetr-cli verify), and "Zatwierdź wyniki…" records the jury's sign-off.
#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

namespace contest_journal_text {
extern const TextPair MenuCheckContest, MenuSignOff, MenuDeskOperator;
} // namespace contest_journal_text

void CheckContestClick(MainWindowModel& model);
// The jury's names, then the protest time in minutes (empty: none).
void SignOffClick(MainWindowModel& model);
// "Stanowisko i operator…": the names the journal gives the window's changes, kept for the next start.
void DeskAndOperatorClick(MainWindowModel& model);
// At the start: the kept names, else ALTIMETR_DESK and ALTIMETR_OPERATOR, else "unnamed".
void ApplyStoredJournalActor(MainWindowModel& model);

} // namespace alt::ui
