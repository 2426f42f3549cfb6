#pragma once
// The judge's words on a contest row from the panel's context menu, without a toolkit: a flight confirmed
// valid, marked as having no data, its competitor number and round corrected, or its changed bytes
// accepted, each with a reason; and a result entered by hand for a competitor without a file. Every change
// goes into the folder at once and the rows are read back.
#include <cstddef>
#include <span>
#include <utility>

#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

enum class RowCommand { ConfirmValid, NoData, Correct, AcceptChange };

// The commands in the order the context menu lists them, with their words.
std::span<const std::pair<RowCommand, const TextPair*>> RowCommandTexts();
// The menu item's object name ("ContestRowNoData").
const char* RowCommandName(RowCommand command);

void RunRowCommand(MainWindowModel& model, std::size_t row, RowCommand command);

// "Wynik wpisany ręcznie…": competitor, round (the panel's), value and reason, asked one after another.
void AddManualResultClick(MainWindowModel& model);

} // namespace alt::ui
