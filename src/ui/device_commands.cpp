#include "ui/device_commands.h"

#include <QWidget>

#include "config/setup_default.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "link/download.h"
#include "link/reset.h"
#include "ui/logic/backend_factory.h"
#include "ui/main_window.h"
#include "ui/settings_dialog.h"

namespace alt::ui {

DeviceCommands::DeviceCommands(ProgramState& state, Prompts& prompts, const WindowOptions& options)
    : state_(state), prompts_(prompts) {
    link::BackendOptions backend;
    if (options.simulatorProfile) {
        backend.kind = link::AdapterKind::Sim;
        backend.simulatorProfile = *options.simulatorProfile;
    } else if (!options.adapter.empty()) {
        backend.kind = link::ParseAdapterKind(options.adapter).value_or(link::AdapterKind::Auto);
    }
    backend.portPath = options.port;
    api_ = link::MakeBackend(backend, state.LanguageIndex, backendError_);
    if (api_) adapter_ = std::make_unique<link::Adapter>(state_, *api_, prompts_);
}

DeviceCommands::~DeviceCommands() = default;

link::Adapter* DeviceCommands::Connection() {
    if (!adapter_) {
        const int lang = state_.LanguageIndex;
        prompts_.Message(backendError_.empty() ? std::string(text::CommError.Pick(lang)) : backendError_,
                         text::CaptionProblem.Pick(lang), Buttons::Ok);
        return nullptr;
    }
    return adapter_.get();
}

void DeviceCommands::Download() {
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    if (link::DownloadFlight(*adapter) == link::DownloadOutcome::Flight) {
        // The flight now in the buffer is the downloaded one: a save writes its received bytes, not
        // the length of a file loaded earlier.
        state_.CurrentImageLength = 0;
    }
}

void DeviceCommands::Reset() {
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    link::ResetAltimeter(*adapter);
}

void DeviceCommands::OpenSettings(QWidget* settingsWindow, QWidget* mainWindow) {
    auto* dialog = qobject_cast<TFormUstawienia*>(settingsWindow);
    if (dialog == nullptr) return;
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    dialog->Ustawienia1Click(*adapter, mainWindow);
}

void DeviceCommands::SetupDefault() {
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    config::SetupDefault(*adapter);
}

void DeviceCommands::Close() {
    if (adapter_) adapter_->AdapterClose();
}

} // namespace alt::ui
