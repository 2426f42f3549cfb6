#include "ui/logic/file_commands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/format.h"
#include "core/texts.h"
#include "files/measurement_file.h"
#include "files/settings_store.h"

namespace alt::ui {

namespace {

void ShowProblem(MainWindowModel& model, const TextPair& message) {
    const int lang = model.state.LanguageIndex;
    model.prompts.Message(message.Pick(lang), text::CaptionProblem.Pick(lang), Buttons::Ok);
}

bool FileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::u8path(name), error);
}

// True when the user lets an existing file be replaced (or there is none).
bool MayReplace(MainWindowModel& model, const std::string& name) {
    if (!FileExists(name)) return true;
    const int lang = model.state.LanguageIndex;
    return model.prompts.Message(text::FileExists.Pick(lang), text::CaptionSave.Pick(lang),
                                 Buttons::OkCancel) == Answer::Ok;
}

bool WriteOrReport(MainWindowModel& model, const std::string& name, const uint8_t* data, std::size_t size) {
    if (files::WriteFileAtomically(name, data, size)) return true;
    model.prompts.Error(text::CannotWriteFile.Pick(model.state.LanguageIndex) + name);
    return false;
}

bool ReadOrReport(MainWindowModel& model, const std::string& name, std::vector<uint8_t>& bytes) {
    if (files::ReadFileBytes(name, files::kMaxMeasurementFileBytes, bytes)) return true;
    model.prompts.Error(text::CannotOpenFile.Pick(model.state.LanguageIndex) + name);
    return false;
}

// A flight is there to be saved when it was downloaded or loaded and not removed since.
bool HasFlightToSave(const ProgramState& state) {
    return state.MainFlight.Valid && (state.ReceivedBytes > 0 || state.CurrentImageLength > 0);
}

} // namespace

std::string WithExtension(const std::string& name, const std::string& extension) {
    return name.find(extension) == std::string::npos ? name + extension : name;
}

void BZapisz_PomiarClick(MainWindowModel& model) {
    if (!HasFlightToSave(model.state)) {
        ShowProblem(model, text::NoData);
        return;
    }
    const auto name =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Save, setting::kMeasurementFolder);
    if (!name) return;
    if (!MayReplace(model, *name)) return;
    const std::vector<uint8_t> image = files::ImageToSave(model.state);
    if (image.empty()) {
        ShowProblem(model, text::NoData);
        return;
    }
    WriteOrReport(model, *name, image.data(), image.size());
}

void BLaduj_pomiarClick(MainWindowModel& model) {
    const auto name =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open, setting::kMeasurementFolder);
    if (!name) return;
    std::vector<uint8_t> bytes;
    if (!ReadOrReport(model, *name, bytes)) return;
    files::LoadMeasurementImage(model.state, bytes, files::FileNameOnly(*name), model.prompts);
    model.state.Chart.Invalidate();
}

void B_PorownanieClick(MainWindowModel& model) {
    const auto name =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open, setting::kMeasurementFolder);
    if (!name) return;
    std::vector<uint8_t> bytes;
    if (!ReadOrReport(model, *name, bytes)) return;
    model.menu.Porownanie1 = true;
    files::LoadCompareImage(model.state, bytes, files::FileNameOnly(*name), model.prompts);
    model.state.Chart.Invalidate();
}

std::string CsvText(const ProgramState& state, char decimalMark) {
    std::string out;
    // SeriesLength - 1 lines, never more than the computed part of the array holds.
    const int32_t lines =
        std::min<int32_t>(state.SeriesLength - 1, static_cast<int32_t>(state.AltitudeSeries.size()));
    for (int32_t i = 0; i < lines; ++i) {
        out += FormatCsvValue(state.AltitudeSeries[static_cast<std::size_t>(i)] * 0.01, decimalMark);
        out += "\r\n";
    }
    return out;
}

void ZapiszdoExcela1Click(MainWindowModel& model, char decimalMark) {
    // A removed flight, or one too short to be smoothed, has nothing to export.
    if (model.state.SeriesLength <= 0 || model.state.DataWordCount == 0) {
        ShowProblem(model, text::NoData);
        return;
    }
    const auto chosen =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Save, setting::kCsvFolder);
    if (!chosen) return;
    const std::string name = WithExtension(*chosen, ".csv");
    if (!MayReplace(model, name)) return;
    const std::string csv = CsvText(model.state, decimalMark);
    WriteOrReport(model, name, reinterpret_cast<const uint8_t*>(csv.data()), csv.size());
}

} // namespace alt::ui
