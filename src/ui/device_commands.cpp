/*
 * Runs the window's commands that talk to the altimeter. The constructor chooses a port backend
 * from the command-line options and builds one adapter on it; when that fails, the adapter stays
 * null and the error text is kept. The commands then get the adapter through Connection(), which
 * shows the kept error and returns null, so they stop early. A download passes from the adapter
 * through TakeDownloadedFlight into the window model, and from there to the header, the curves
 * and, when complete, the contest.
 */
#include "ui/device_commands.h"

#include <QWidget>

#include "commands/backend_choice.h"
#include "commands/device_exchanges.h"
#include "commands/flight_commands.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "link/download.h"
#include "link/protocol_log.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/presenter.h"
#include "ui/logic/unsaved_flight.h"
#include "ui/main_window.h"
#include "ui/settings_dialog.h"

namespace alt::ui {

// A simulator profile takes precedence over the adapter word, and the port path is set in either
// case. A failed choice does not throw here: the object is still usable, and its commands report
// the error when they run.
DeviceCommands::DeviceCommands(MainWindowModel& model, const WindowOptions& options) : model_(model) {
    link::BackendOptions backend;
    if (options.simulatorProfile) {
        backend.kind = link::AdapterKind::Sim;
        backend.simulatorProfile = *options.simulatorProfile;
    } else if (!options.adapter.empty()) {
        // A word that names no adapter kind is treated as Auto, the same as giving no word.
        backend.kind = link::ParseAdapterKind(options.adapter).value_or(link::AdapterKind::Auto);
    }
    backend.portPath = options.port;
    link::BackendResult made = commands::ChooseBackend(backend);
    api_ = std::move(made.api);
    backendError_ = std::move(made.error);
    if (!api_) {
        ALT_LOG(Link, Warning) << "no adapter: " << backendError_;
        return;
    }
    ALT_LOG(Link, Info) << "adapter " << link::AdapterKindName(backend.kind)
                        << (backend.portPath.empty() ? "" : ", port " + backend.portPath);
    // Decided once, at construction: without protocol logging the adapter gets a null pointer
    // here, and switching the log on later does not change that.
    if (log::Logger* logger = log::Installed(); logger != nullptr && logger->ProtocolOn())
        protocol_ = std::make_unique<link::ProtocolLog>(*logger);
    adapter_ = std::make_unique<link::Adapter>(*api_, model_.device, protocol_.get());
}

// Defined here because the header just forward-declares the types its unique_ptrs hold. Members
// are destroyed in reverse order of declaration, so the adapter goes before the protocol log and
// the port it was given; keep that order in the header.
DeviceCommands::~DeviceCommands() = default;

// A null result means the user has already seen the message, so callers return without adding one
// of their own.
link::Adapter* DeviceCommands::Connection() {
    if (!adapter_) {
        const Language lang = model_.LanguageIndex;
        model_.prompts.Message(backendError_.empty() ? std::string(text::CommError.Pick(lang))
                                                     : backendError_,
                               text::CaptionProblem.Pick(lang), Buttons::Ok);
        return nullptr;
    }
    return adapter_.get();
}

void DeviceCommands::Download() {
    // Asked before the connection is looked up, so a refusal ends the command with the device and
    // the window untouched.
    if (!MayReplaceDownloadedFlight(model_)) return;
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    // A cancelled download leaves the window exactly as it was.
    const MainWindowFields fieldsBefore = model_.fields;
    // Both copies must be taken before the changes below, since the presenter works on the same
    // model while the transfer runs.
    const ChartModel chartBefore = model_.chart;
    model_.fields.E_MaxGl.yellow = false;
    // A request left over from an earlier download would otherwise make this one count as
    // cancelled below.
    model_.run.cancelRequested = false;
    DownloadPresenter presenter(model_);
    link::DownloadResult download = commands::Download(*adapter, presenter, presenter);
    model_.run.progressVisible = false;
    // The flag alone is enough: a cancel that comes as the transfer finishes still drops the
    // received data, which has not yet reached model_.flights.
    if (model_.run.cancelRequested || download.outcome.kind == link::OutcomeKind::Cancelled) {
        adapter->AdapterClose();
        model_.fields = fieldsBefore;
        model_.chart = chartBefore;
        // The restored copy carries its old revision number, so it is raised to ask for a redraw.
        model_.chart.Invalidate();
        model_.SetStatus(text::DownloadCancelled);
        return;
    }
    // A stream without its end mark (or running on past its size) is shown, said to be incomplete,
    // and like any download stays unsaved until the user saves it.
    const link::Outcome outcome = download.outcome;
    // Read before the download is moved from in the next statement, like the outcome above.
    const bool previousFlight = download.previousFlight;
    const auto taken =
        commands::TakeDownloadedFlight(model_.flights, std::move(download), model_.device.ModelCode());
    // The header, the curves, the file name and the unsaved mark are not updated in this case.
    if (taken == commands::TakeOutcome::NotReceived) return;
    ShowCurrentHeader(model_, HeaderRules::Download());
    // The header is already shown by now, but the curves are not drawn and nothing is marked as
    // unsaved.
    if (taken == commands::TakeOutcome::NoMeasurement) {
        presenter.Notify(Notice::Message(text::NoMeasurement, text::CaptionProblem));
        return;
    }
    ShowCurrentSeries(model_);
    model_.unsavedDownload = true;
    // The flight on screen came from the device, so it must not stay tied to the file that was
    // open before.
    model_.currentFile.clear();
    if (!outcome.Ok()) {
        commands::Tell(presenter, commands::Exchange::Download, outcome);
        model_.SetStatus(text::IncompleteTransfer);
        return; // never into a contest: the judge decides what to do with it
    }
    AddDownloadToContest(model_, previousFlight);
}

void DeviceCommands::Reset() {
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    commands::PromptsObserver observer(model_.prompts, model_.LanguageIndex);
    (void)commands::Reset(*adapter, observer); // every outcome has been told
}

void DeviceCommands::OpenSettings(QWidget* settingsWindow, QWidget* mainWindow) {
    // Checked before the connection, so a widget of another type ends the command without a
    // connection message.
    auto* dialog = qobject_cast<TFormUstawienia*>(settingsWindow);
    if (dialog == nullptr) return;
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    dialog->Ustawienia1Click(*adapter, mainWindow);
}

// The connection comes before the question, so nobody is asked to confirm a set-up that cannot be
// sent. The "OK" mark appears after a full send and not otherwise.
void DeviceCommands::SetupDefault() {
    link::Adapter* adapter = Connection();
    if (adapter == nullptr) return;
    commands::PromptsObserver observer(model_.prompts, model_.LanguageIndex);
    // The factory settings overwrite what the competitor set: asked first, and "no" sends nothing.
    if (observer.Notify(Notice::YesNoQuestion(text::SetupDefaultAsk, text::CaptionSetup)) != Answer::Ok)
        return;
    if (!commands::SetupDefault(*adapter, observer, observer).allFramesSent) return;
    // "OK" beside the buttons for a second.
    FieldView& ok = model_.fields.EUstawieniaOK;
    ok.visible = true;
    // Repainted before the pause, or the mark might not be seen during it; the second repaint
    // takes it off the screen.
    model_.prompts.RepaintNow();
    model_.prompts.Sleep(1000);
    ok.visible = false;
    model_.prompts.RepaintNow();
}

// Does nothing when no adapter was made. The adapter object itself is kept, so Connection() still
// returns it afterwards.
void DeviceCommands::Close() {
    if (adapter_) adapter_->AdapterClose();
}

} // namespace alt::ui
