#pragma once
// The disc commands of the main window: save and load a measurement file, load a comparison flight,
// export the altitudes as CSV. Files are chosen through the prompts port in the remembered folders.
#include <cstdint>
#include <string>
#include <vector>

#include "commands/flight_commands.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

void BZapisz_PomiarClick(MainWindowModel& model);
void BLaduj_pomiarClick(MainWindowModel& model);
void B_PorownanieClick(MainWindowModel& model);

// A flight file as the current flight or as the comparison flight: read, checked that it looks like a
// flight (else the user is asked), shown, its sidecar's temperature and filter restored, remembered among
// the recent files and confirmed in the status bar. False when nothing was loaded. Asks nothing about
// an unsaved downloaded flight: callers that replace the current flight ask first.
bool OpenFlightFile(MainWindowModel& model, const std::string& path, commands::WhichFlight which);
// A recent file chosen in the File menu; a missing one is taken off the list with a message.
void OpenRecentFile(MainWindowModel& model, const std::string& path);

// Files named when the program starts (a double-click on a flight file, `altimetr FILE [COMPARISON]`):
// the first as the current flight, the second as the comparison flight.
void OpenFlightFiles(MainWindowModel& model, const std::vector<std::string>& paths);

// The load of a file's bytes as the current flight or as the comparison flight, shown in the window;
// `readAs` is how the flight was read, from its sidecar. True when that changed the flight's rate.
bool ShowLoadedFlight(MainWindowModel& model, const std::vector<uint8_t>& bytes,
                      const std::string& displayName, const std::optional<ReadAs>& readAs = std::nullopt);
bool ShowLoadedComparison(MainWindowModel& model, const std::vector<uint8_t>& bytes,
                          const std::string& displayName, const std::optional<ReadAs>& readAs = std::nullopt);
// `decimalMark` is the user's regional decimal mark.
void ZapiszdoExcela1Click(MainWindowModel& model, char decimalMark);

// True when there is no file `name`, or the user lets it be replaced ("file exists" question, OK).
bool MayReplace(MainWindowModel& model, const std::string& name);

// `name` unchanged when it contains `extension` anywhere (case-sensitive), else with it appended.
std::string WithExtension(const std::string& name, const std::string& extension);

} // namespace alt::ui
