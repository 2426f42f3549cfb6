#pragma once
// The main window as the commands see it, without a toolkit: the program state, the tool's settings,
// the menu check marks and the switched captions. The window mirrors this after every command.
#include <string>

#include "core/prompts.h"
#include "core/state.h"
#include "files/parameter_block.h"

namespace alt {
class SettingsStore;
}

namespace alt::ui {

struct MenuChecks {
    bool Przyspieszenie1 = true;
    bool Porownanie1 = true;
    bool Warto1 = false;
    bool Polski1 = true;
    bool English1 = false;
};

// Captions that follow the language and are not flight fields (those live in ProgramState::Fields).
struct WindowTexts {
    std::string BZerowanie, B_Odczyt_Altimetru, GBDysk_ZapisOdczyt, BZapisz, BOdczyt;
    std::string LTemp1, LTemp2, LProbk1, LProbk2, LZaw1, LZaw2, L_NumSer1, L_NumSer2;
    std::string B_Porownanie, WindowCaption;
    std::string Ustawienia1, Altimetr1, Widok1, Przyspieszenie1, Porownanie1, Warto1;
    std::string UstawDrukarke1, Drukuj1, ZapiszObraz1, ZapiszdoExcela1;
};

struct MainWindowModel {
    MainWindowModel(ProgramState& programState, SettingsStore& settingsStore, Prompts& userPrompts)
        : state(programState), store(settingsStore), prompts(userPrompts) {}

    ProgramState& state;
    SettingsStore& store;
    Prompts& prompts;
    ParameterBlock params;
    MenuChecks menu;
    WindowTexts texts;
    Rgb rememberedBackground = colors::ChartBackground; // while the print title is shown
};

// Construction of the main window: the parameter file, the acceleration curve and its check mark, the
// language (`languageOverride` 0 or 1 chooses it for this run only, -1 takes the stored one), the
// captions, an empty altitude curve and 20 degrees.
void ConstructMainWindow(MainWindowModel& model, int languageOverride = -1);

// Closing: the parameter file is written (the adapter is closed by the window, which owns it).
void StoreSettingsAtClose(MainWindowModel& model);

} // namespace alt::ui
