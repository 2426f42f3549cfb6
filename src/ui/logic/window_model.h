#pragma once
// The main window as the commands see it, without a toolkit: the flights and the device identity it
// works on, the chart model and the field texts it owns (the presenter writes them from the values the
// commands return), the tool's settings, the menu check marks and the switched captions. The window
// mirrors this after every command.
#include <optional>
#include <string>
#include <vector>

#include "commands/prompts_observer.h"
#include "contest/contest_folder.h"
#include "contest/flight_row.h"
#include "core/device_rules.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "core/prompts.h"
#include "core/texts.h"
#include "files/parameter_block.h"
#include "ui/logic/chart_model.h"
#include "ui/logic/window_fields.h"

namespace alt::files {
class SettingsStore;
}

namespace alt::ui {

struct MenuChecks {
    bool Przyspieszenie1 = true;
    bool Porownanie1 = true;
    bool Warto1 = false;
    // Chart analysis, remembered in the settings store.
    bool ApexMarkers = true;
    bool Statistics = false;
    bool SampleBySample = false;
    bool AlignLaunches = false;
};

// Captions of the controls that follow the language and are not flight fields (those live in
// MainWindowFields); the menus take theirs from the window's menu table.
struct WindowTexts {
    std::string BZerowanie, B_Odczyt_Altimetru, GBDysk_ZapisOdczyt, BZapisz, BOdczyt;
    std::string LTemp1, LTemp2, LProbk1, LProbk2, LZaw1, LZaw2, L_NumSer1, L_NumSer2;
    std::string B_Porownanie, WindowCaption;
    std::string B_Filtr, Maximum, Minimum; // the filter buttons and the groups' Maximum and Minimum
};

// The open contest as the panel shows it.
struct ContestView {
    std::optional<contest::ContestFolder> folder; // none: no contest is open
    int round = 1;                                // 1..9, the round a download is saved under
    std::vector<contest::Row> rows;               // read back from the folder after every change
    std::string fingerprint;                      // the folder as the rows were read from it
    bool publishFailed = false;                   // results.html could not be written; told once
    std::string manualProblem; // what of manual-results.json could not be read; told once while it lasts
};

// A device command in progress: nothing else may start meanwhile, and the download can be cancelled.
struct DeviceRun {
    bool busy = false;
    bool cancelRequested = false;
    bool progressVisible = false; // the download's progress bar and its cancel button
    int percent = 0;              // 0..100
};

struct MainWindowModel {
    MainWindowModel(FlightState& flightState, DeviceIdentity& deviceIdentity,
                    files::SettingsStore& settingsStore, Prompts& userPrompts)
        : flights(flightState), device(deviceIdentity), store(settingsStore), prompts(userPrompts) {
        InitialiseChart(chart);
    }
    MainWindowModel(const MainWindowModel&) = delete;
    MainWindowModel& operator=(const MainWindowModel&) = delete;

    FlightState& flights;
    DeviceIdentity& device; // what the altimeter last reported; its model picks the sampling texts
    files::SettingsStore& store;
    Prompts& prompts;
    Language LanguageIndex = Language::Polish;
    commands::PromptsNotifier notifier{prompts, LanguageIndex};
    ChartModel chart;
    MainWindowFields fields;
    files::ParameterBlock params;
    MenuChecks menu;
    WindowTexts texts;
    Rgb rememberedBackground = colors::ChartBackground; // while the print title is shown
    std::vector<std::string> rememberedTitle;           // likewise; empty: the screen title
    // The filter's apex estimates, read while the flight carries its filtered mark.
    std::optional<double> mainEstimate, compareEstimate;
    // The current flight came from the altimeter and has not been saved: it exists nowhere else.
    bool unsavedDownload = false;
    // The file the current flight was opened from or saved to; empty for a download not saved.
    std::string currentFile;
    // What the last command did, for the status bar ("Saved: /path"): kept as a text of both languages
    // and what follows it, so that the bar shows it in the language of the moment.
    struct StatusLine {
        const TextPair* what = nullptr; // none: the bar is empty
        std::string detail;
        std::string Text(Language language) const {
            return what == nullptr ? detail : what->Pick(language) + detail;
        }
    };
    StatusLine status;
    void SetStatus(const TextPair& what, std::string detail = {}) { status = {&what, std::move(detail)}; }
    DeviceRun run;
    ContestView contest;
};

// Construction of the main window: the parameter file, the acceleration curve and its check mark, the
// language (`languageOverride` 0 or 1 chooses it for this run only, -1 takes the stored one), the
// captions, an empty altitude curve and 20 degrees.
void ConstructMainWindow(MainWindowModel& model, std::optional<Language> languageOverride = std::nullopt);

// Closing: the parameter file is written (the adapter is closed by the window, which owns it).
void StoreSettingsAtClose(MainWindowModel& model);

} // namespace alt::ui
