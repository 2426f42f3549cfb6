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
// Gives each panel row what the journal does not explain of its file or sidecar (the same findings as
// "Sprawdź zawody"), in the window's language. The check reads every file, so it runs when the folder
// was read again or the language changed, never on a repaint.
void MarkUnexplainedRows(MainWindowModel& model);
// The jury's names, then the protest time in minutes (empty: none).
void SignOffClick(MainWindowModel& model);
// "Stanowisko i operator…": the names the journal gives the window's changes, kept for the next start.
void DeskAndOperatorClick(MainWindowModel& model);
// At the start: the kept names, else ALTIMETR_DESK and ALTIMETR_OPERATOR, else "unnamed".
void ApplyStoredJournalActor(MainWindowModel& model);

} // namespace alt::ui
