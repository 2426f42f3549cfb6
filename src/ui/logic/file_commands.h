#pragma once
// The disc commands of the main window: save and load a measurement file, load a comparison flight,
// export the altitudes as CSV. Files are chosen through the prompts port in the remembered folders.
#include <string>

#include "ui/logic/window_model.h"

namespace alt::ui {

void BZapisz_PomiarClick(MainWindowModel& model);
void BLaduj_pomiarClick(MainWindowModel& model);
void B_PorownanieClick(MainWindowModel& model);
// `decimalMark` is the user's regional decimal mark.
void ZapiszdoExcela1Click(MainWindowModel& model, char decimalMark);

// `name` unchanged when it contains `extension` anywhere (case-sensitive), else with it appended.
std::string WithExtension(const std::string& name, const std::string& extension);

// The CSV text of the current flight: SeriesLength - 1 lines, CR LF after each.
std::string CsvText(const ProgramState& state, char decimalMark);

} // namespace alt::ui
