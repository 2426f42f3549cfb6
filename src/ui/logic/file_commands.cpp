#include "ui/logic/file_commands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "commands/flight_commands.h"
#include "commands/flight_plausibility.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"
#include "files/settings_store.h"
#include "ui/logic/filter_buttons.h"
#include "ui/logic/presenter.h"
#include "ui/logic/recent_files.h"
#include "ui/logic/temperature_entry.h"
#include "ui/logic/unsaved_flight.h"

namespace alt::ui {

namespace {

void ShowProblem(MainWindowModel& model, const TextPair& message) {
    model.notifier.Notify(Notice::Message(message, text::CaptionProblem));
}

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::u8path(name), error);
}

bool WriteOrReport(MainWindowModel& model, const std::string& name, const uint8_t* data, std::size_t size) {
    const files::FileOutcome written = files::ReplaceFile(name, {data, size});
    if (written == files::FileOutcome::Done) return true;
    model.prompts.Error(files::WriteProblem(written).Pick(model.LanguageIndex) + name);
    return false;
}

bool ReadOrReport(MainWindowModel& model, const std::string& name, std::vector<uint8_t>& bytes) {
    if (files::ReadFileBytes(name, files::kMaxMeasurementFileBytes, bytes)) return true;
    model.prompts.Error(text::CannotOpenFile.Pick(model.LanguageIndex) + name);
    return false;
}

void TellStatus(MainWindowModel& model, const TextPair& what, const std::string& path) {
    model.SetStatus(what, path);
}

// Bytes that do not look like a flight are shown only when the user says so.
bool LooksLikeFlightOrLoadAnyway(MainWindowModel& model, const std::vector<uint8_t>& bytes) {
    if (commands::DoubtAboutFlight(bytes) == commands::FlightDoubt::None) return true;
    return model.notifier.Notify(Notice::Question(text::NotAFlightFile, text::CaptionProblem)) == Answer::Ok;
}

// What the user did to the flight when it was saved: the typed temperature, then the filter.
void RestoreSidecar(MainWindowModel& model, const std::string& path, const std::vector<uint8_t>& bytes,
                    WhichFlight which) {
    const auto sidecar = files::ReadSidecarFor(path, bytes);
    if (!sidecar) return;
    const bool current = which == WhichFlight::Current;
    if (sidecar->temperature) {
        (current ? model.fields.E_TempGl : model.fields.E_TempPor).text =
            std::to_string(*sidecar->temperature);
        TemperatureEnter(model, which);
    }
    const bool filtered = current ? model.flights.MainFiltered : model.flights.CompareFiltered;
    if (sidecar->filtered && !filtered) {
        if (current)
            FilterCurrentFlight(model);
        else
            FilterCompareFlight(model);
    }
}

} // namespace

bool MayReplace(MainWindowModel& model, const std::string& name) {
    if (!FileExists(name)) return true;
    return model.notifier.Notify(Notice::Question(text::FileExists, text::CaptionSave)) == Answer::Ok;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    return name.find(extension) == std::string::npos ? name + extension : name;
}

void BZapisz_PomiarClick(MainWindowModel& model) {
    if (!commands::HasFlightToSave(model.flights)) {
        ShowProblem(model, text::NoData);
        return;
    }
    const auto name = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Save,
                                                    files::setting::kMeasurementFolder);
    if (!name) return;
    if (!MayReplace(model, *name)) return;
    const std::vector<uint8_t> image = commands::ImageToSave(model.flights, model.fields.E_TempGl.text);
    if (image.empty()) {
        ShowProblem(model, text::NoData);
        return;
    }
    if (!WriteOrReport(model, *name, image.data(), image.size())) return;
    model.unsavedDownload = false;
    files::FlightSidecar sidecar;
    if (const auto typed = commands::TypedTemperature(model.fields.E_TempGl.text))
        sidecar.temperature = static_cast<int>(*typed);
    sidecar.filtered = model.flights.MainFiltered;
    if (!files::WriteSidecarFor(*name, image, sidecar))
        model.prompts.Error(text::CannotWriteFile.Pick(model.LanguageIndex) + files::SidecarPath(*name));
    RememberRecentFile(model.store, *name);
    TellStatus(model, text::StatusSaved, *name);
}

void BLaduj_pomiarClick(MainWindowModel& model) {
    if (!MayReplaceDownloadedFlight(model)) return;
    const auto name = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open,
                                                    files::setting::kMeasurementFolder);
    if (!name) return;
    OpenFlightFile(model, *name, WhichFlight::Current);
}

void B_PorownanieClick(MainWindowModel& model) {
    const auto name = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open,
                                                    files::setting::kMeasurementFolder);
    if (!name) return;
    OpenFlightFile(model, *name, WhichFlight::Compare);
}

bool OpenFlightFile(MainWindowModel& model, const std::string& path, WhichFlight which) {
    std::vector<uint8_t> bytes;
    if (!ReadOrReport(model, path, bytes)) return false;
    if (!LooksLikeFlightOrLoadAnyway(model, bytes)) return false;
    if (which == WhichFlight::Current) {
        ShowLoadedFlight(model, bytes, files::FileNameOnly(path));
        model.unsavedDownload = false;
    } else {
        model.menu.Porownanie1 = true;
        ShowLoadedComparison(model, bytes, files::FileNameOnly(path));
    }
    RestoreSidecar(model, path, bytes, which);
    RememberRecentFile(model.store, path);
    TellStatus(model, text::StatusOpened, path);
    model.chart.Invalidate();
    return true;
}

void OpenFlightFiles(MainWindowModel& model, const std::vector<std::string>& paths) {
    for (std::size_t i = 0; i < paths.size() && i < 2; ++i) {
        if (i == 0 && !MayReplaceDownloadedFlight(model)) continue;
        OpenFlightFile(model, paths[i], i == 0 ? WhichFlight::Current : WhichFlight::Compare);
    }
    model.chart.Invalidate();
}

void OpenRecentFile(MainWindowModel& model, const std::string& path) {
    if (!FileExists(path)) {
        ForgetRecentFile(model.store, path);
        Notice notice = Notice::Message(text::RecentFileMissing, text::CaptionProblem);
        notice.detail = path;
        model.notifier.Notify(notice);
        return;
    }
    if (!MayReplaceDownloadedFlight(model)) return;
    OpenFlightFile(model, path, WhichFlight::Current);
}

void ShowLoadedFlight(MainWindowModel& model, const std::vector<uint8_t>& bytes,
                      const std::string& displayName) {
    MainWindowFields& f = model.fields;
    f.GroupB_AltCaption = displayName;
    f.E_MaxGl.yellow = false;
    ChartModel& chart = model.chart;
    chart.UndoZoom();
    for (int series : {1, 2, 4, 5})
        chart.Series(series).Clear();
    chart.left.automatic = false;
    chart.left.automaticMaximum = false;
    chart.left.automaticMinimum = true;
    chart.left.increment = 0;

    const auto outcome = commands::LoadCurrentFlight(model.flights, bytes, model.device.ModelCode());
    ShowCurrentHeader(model, HeaderRules::File());
    if (outcome == commands::LoadOutcome::TooShort) {
        model.chart.Invalidate();
        ShowProblem(model, text::NoMeasurement);
        return;
    }
    ShowCurrentSeries(model);
}

void ShowLoadedComparison(MainWindowModel& model, const std::vector<uint8_t>& bytes,
                          const std::string& displayName) {
    model.fields.GroupB_PorCaption = displayName;
    const auto outcome = commands::LoadCompareFlight(model.flights, bytes, model.device.ModelCode());
    ShowCompareHeader(model, HeaderRules::File());
    if (outcome == commands::LoadOutcome::TooShort) {
        ShowProblem(model, text::NoMeasurement);
        return;
    }
    ShowCompareSeries(model);
}

void ZapiszdoExcela1Click(MainWindowModel& model, char decimalMark) {
    // A removed flight, or one too short to be smoothed, has nothing to export.
    if (!commands::HasSeriesToExport(model.flights)) {
        ShowProblem(model, text::NoData);
        return;
    }
    const auto chosen =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Save, files::setting::kCsvFolder);
    if (!chosen) return;
    const std::string name = WithExtension(*chosen, ".csv");
    if (!MayReplace(model, name)) return;
    const std::string csv = commands::CsvText(model.flights, decimalMark);
    if (WriteOrReport(model, name, reinterpret_cast<const uint8_t*>(csv.data()), csv.size()))
        TellStatus(model, text::StatusSaved, name);
}

} // namespace alt::ui
