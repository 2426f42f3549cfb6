#pragma once
// A main window on a private settings store in a temporary folder, driven through a recorder.
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../support/recording_prompts.h"
#include "core/device_rules.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "files/settings_store.h"
#include "ui/main_window.h"

class QLineEdit;
class QAction;

namespace alt::test {

class WindowFixture {
  public:
    // `simulatorProfile` names the virtual altimeter behind the Read button.
    explicit WindowFixture(const std::string& simulatorProfile = "default",
                           std::optional<Language> languageOverride = std::nullopt);
    ~WindowFixture();

    // A second window on the same settings, as at the next start of the program.
    std::unique_ptr<ui::TAltimetr_BMP> Restart(FlightState& flights, DeviceIdentity& device,
                                               std::optional<Language> languageOverride = std::nullopt);

    std::string Path(const std::string& name) const;
    QLineEdit* Edit(const char* name) const;
    QAction* Action(const char* name) const;
    std::string Text(const char* editName) const;

    ui::TAltimetr_BMP& Window() { return *window_; }
    FlightState& State() { return flights_; }
    ui::MainWindowModel& Model() { return window_->Model(); }
    ui::ChartModel& Chart() { return window_->Model().chart; }
    ui::MainWindowFields& Fields() { return window_->Model().fields; }
    files::SettingsStore& Store() { return *store_; }
    testing::RecordingPrompts prompts;

  private:
    QTemporaryDir dir_;
    FlightState flights_;
    DeviceIdentity device_;
    std::unique_ptr<files::SettingsStore> store_;
    std::unique_ptr<ui::TAltimetr_BMP> window_;
    std::string profile_;
};

// Loads the flight of the virtual altimeter's profile `current` (when given) through the Load button,
// and `compare` (when given) through the comparison button; the boxes of the loads are forgotten.
void LoadFlights(WindowFixture& f, const char* current, const char* compare = nullptr);

// The bytes the virtual altimeter of `profile` streams for its flight, as a download saves them.
std::vector<uint8_t> ProfileImage(const std::string& profile);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

} // namespace alt::test
