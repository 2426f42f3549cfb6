#pragma once
// The judge's words on a contest row from the panel's context menu, without a toolkit: a flight confirmed
// valid, marked as having no data, its competitor number and round corrected, or its changed bytes
// accepted, each with a reason; and a result entered by hand for a competitor without a file, corrected
// or withdrawn later. Every change goes into the folder at once and the rows are read back. "Historia…"
// tells what the contest's journal holds of the row's flight or manual result.
#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

// Penalty: a penalty on the flight, on the competitor's total, or a bonus (penalties.json).
enum class RowCommand {
    ConfirmValid,
    NoData,
    Correct,
    AcceptChange,
    CorrectManual,
    WithdrawManual,
    History,
    Penalty
};

// The commands in the order the context menu lists them, with their words.
std::span<const std::pair<RowCommand, const TextPair*>> RowCommandTexts();
// The menu item's object name ("ContestRowNoData").
const char* RowCommandName(RowCommand command);

// Whether the command means anything for the row as it is (the menu offers only those): a valid flight
// is not confirmed again, only an altered file is accepted, only a manual result is withdrawn.
bool RowCommandApplies(const contest::Row& row, RowCommand command);
// A flight file the chart can show, void or compare, and make an evidence sheet of.
bool RowIsShownFlight(const contest::Row& row);

// "Zawodnik 7 (Anna Żak), runda 2, plik R2_Z7_....alt": the row a dialog acts on.
std::string RowTitle(const contest::Row& row, Language language);

// The chart shows the flight a command acts on before it asks anything. False when the judge kept an
// unsaved download instead: then the command does not go on.
bool ShowActedOnFlight(MainWindowModel& model, const contest::Row& row);

void RunRowCommand(MainWindowModel& model, std::size_t row, RowCommand command);

// "Wynik wpisany ręcznie…": competitor, round (the panel's), value and reason, asked one after another.
void AddManualResultClick(MainWindowModel& model);

} // namespace alt::ui
