#pragma once
// The contest's journal from the window: "Sprawdź zawody" shows what the folder's journal does not
// explain (as altimetr-cli verify), and "Zatwierdź wyniki…" records the jury's sign-off.
#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

namespace contest_journal_text {
extern const TextPair MenuCheckContest, MenuSignOff;
} // namespace contest_journal_text

void CheckContestClick(MainWindowModel& model);
// The jury's names, then the protest time in minutes (empty: none).
void SignOffClick(MainWindowModel& model);

} // namespace alt::ui
