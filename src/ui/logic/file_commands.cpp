/*
 * Runs the disc commands of the window: saving and opening flights, opening recent files and
 * exporting CSV. A command first asks what it must, then reads or writes, and changes the model
 * only after that has worked. The ways of opening a flight meet in OpenFlightFile, which reads the
 * bytes, lets ShowLoadedFlight or ShowLoadedComparison put them on the screen, and then has
 * RestoreSidecar bring back the saved temperature and filter. The two flights share the working
 * record in model.flights, so what is read from it must follow its load directly.
 */
#include "ui/logic/file_commands.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "commands/flight_commands.h"
#include "commands/flight_plausibility.h"
#include "commands/saved_flight.h"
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
    // The overload with an error code does not throw when the system cannot examine the path; the
    // name is taken as UTF-8.
    return std::filesystem::exists(std::filesystem::u8path(name), error);
}

bool WriteOrReport(MainWindowModel& model, const std::string& name, const uint8_t* data, std::size_t size) {
    const files::FileOutcome written = files::ReplaceFile(name, {data, size});
    // The failure is told to the user here, so callers only stop on false and add no message of
    // their own.
    if (written == files::FileOutcome::Done) return true;
    model.prompts.Error(files::WriteProblem(written).Pick(model.LanguageIndex) + name);
    return false;
}

bool ReadOrReport(MainWindowModel& model, const std::string& name, std::vector<uint8_t>& bytes) {
    // The size limit keeps a huge file chosen by mistake from being read whole into memory.
    if (files::ReadFileBytes(name, files::kMaxMeasurementFileBytes, bytes)) return true;
    model.prompts.Error(text::CannotOpenFile.Pick(model.LanguageIndex) + name);
    return false;
}

void TellStatus(MainWindowModel& model, const TextPair& what, const std::string& path) {
    model.SetStatus(what, path);
}

// Bytes that do not look like a flight are shown only when the user says so.
bool LooksLikeFlightOrLoadAnyway(MainWindowModel& model, const std::vector<uint8_t>& bytes) {
    // A null text means no doubt, and the bytes load without a question; with a doubt, any answer
    // but Ok refuses them.
    const TextPair* doubt = commands::DoubtText(commands::DoubtAboutFlight(bytes));
    if (!doubt) return true;
    // Why it does not look like one comes first, so the user decides knowing it.
    Notice question = Notice::Question(text::NotAFlightFile, text::CaptionProblem);
    question.lines.insert(question.lines.begin(), doubt);
    return model.notifier.Notify(question) == Answer::Ok;
}

// What the user did to the flight when it was saved: the temperature its values were computed with, then
// the filter. True when the temperature differs from the one the file alone gives.
bool RestoreSidecar(MainWindowModel& model, const commands::SavedFlight& saved, WhichFlight which) {
    const bool current = which == WhichFlight::Current;
    FlightState& s = model.flights;
    bool changed = false;
    if (saved.temperature) {
        // Compared before TemperatureEnter runs, while the state still holds the temperature from
        // the load.
        changed = *saved.temperature != (current ? s.MainTemperature : s.CompareTemperature);
        (current ? model.fields.E_TempGl : model.fields.E_TempPor).text = std::to_string(*saved.temperature);
        // The saved value is already in the field at this point, so the command runs as if the
        // user had typed it there.
        TemperatureEnter(model, which);
    }
    // Read after the temperature step, so the flag tells the state the filter would really start
    // from; a flight already marked as filtered is not filtered a second time.
    const bool filtered = current ? s.MainFiltered : s.CompareFiltered;
    if (saved.filtered && !filtered) {
        if (current)
            FilterCurrentFlight(model);
        else
            FilterCompareFlight(model);
    }
    return changed;
}

} // namespace

bool MayReplace(MainWindowModel& model, const std::string& name) {
    if (!FileExists(name)) return true;
    // Only Ok permits the replacement; any other answer keeps the old file.
    return model.notifier.Notify(Notice::Question(text::FileExists, text::CaptionSave)) == Answer::Ok;
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    return name.find(extension) == std::string::npos ? name + extension : name;
}

void BZapisz_PomiarClick(MainWindowModel& model) {
    // Checked before the dialog, so nobody picks a name for a flight that is not there.
    if (!commands::HasFlightToSave(model.flights)) {
        ShowProblem(model, text::NoData);
        return;
    }
    const auto name = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Save,
                                                    files::setting::kMeasurementFolder);
    if (!name) return;
    if (!MayReplace(model, *name)) return;
    const std::vector<uint8_t> image = commands::ImageToSave(model.flights, model.fields.E_TempGl.text);
    // Tested before the write, so an existing file is not replaced by an empty one.
    if (image.empty()) {
        ShowProblem(model, text::NoData);
        return;
    }
    // A failed write returns before the model changes: a downloaded flight still counts as unsaved
    // and currentFile keeps its old value.
    if (!WriteOrReport(model, *name, image.data(), image.size())) return;
    model.unsavedDownload = false;
    model.currentFile = *name;
    // The measurement is already on the disc here, so trouble with the sidecar is reported but
    // does not undo the save: the file is still remembered and confirmed. When the sidecar's place
    // is taken, no sidecar is written.
    if (files::SidecarPlaceTaken(*name))
        model.prompts.Error(text::SidecarPlaceTaken.Pick(model.LanguageIndex) + files::SidecarPath(*name));
    else if (!files::WriteSidecarFor(*name, image, commands::SidecarOfCurrentFlight(model.flights)))
        model.prompts.Error(text::CannotWriteFile.Pick(model.LanguageIndex) + files::SidecarPath(*name));
    RememberRecentFile(model.store, *name);
    TellStatus(model, text::StatusSaved, *name);
}

void BLaduj_pomiarClick(MainWindowModel& model) {
    // Asked here, before the dialog, because OpenFlightFile replaces the current flight without
    // asking.
    if (!MayReplaceDownloadedFlight(model)) return;
    const auto name = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open,
                                                    files::setting::kMeasurementFolder);
    if (!name) return;
    OpenFlightFile(model, *name, WhichFlight::Current);
}

void B_PorownanieClick(MainWindowModel& model) {
    // No question about a downloaded flight is needed, since the file goes to the comparison and
    // not to the current flight.
    const auto name = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Open,
                                                    files::setting::kMeasurementFolder);
    if (!name) return;
    OpenFlightFile(model, *name, WhichFlight::Compare);
}

bool OpenFlightFile(MainWindowModel& model, const std::string& path, WhichFlight which) {
    std::vector<uint8_t> bytes;
    if (!ReadOrReport(model, path, bytes)) return false;
    // Up to this point nothing shown has been replaced, so an unreadable or refused file leaves
    // the window's flights as they were.
    if (!LooksLikeFlightOrLoadAnyway(model, bytes)) return false;
    // Read before the load because the load itself needs saved.readAs; the saved temperature and
    // filter wait for RestoreSidecar, which works on the loaded flight.
    const commands::SavedFlight saved = commands::ReadSavedFlight(path, bytes);
    bool changed = false;
    if (which == WhichFlight::Current) {
        changed = ShowLoadedFlight(model, bytes, files::FileNameOnly(path), saved.readAs);
        // The flight now shown comes from a file, so there is no download left to lose.
        model.unsavedDownload = false;
        model.currentFile = path;
    } else {
        model.menu.Porownanie1 = true;
        changed = ShowLoadedComparison(model, bytes, files::FileNameOnly(path), saved.readAs);
    }
    // RestoreSidecar stands left of the || on purpose: written the other way round, a changed rate
    // would skip the call, and the saved temperature and filter would not come back.
    changed = RestoreSidecar(model, saved, which) || changed;
    RememberRecentFile(model.store, path);
    TellStatus(model, changed ? text::StatusOpenedAsSaved : text::StatusOpened, path);
    model.chart.Invalidate();
    return true;
}

void OpenFlightFiles(MainWindowModel& model, const std::vector<std::string>& paths) {
    // Paths after the second are ignored.
    for (std::size_t i = 0; i < paths.size() && i < 2; ++i) {
        // Refusing to give up a downloaded flight skips just the first file; the second still
        // opens as the comparison.
        if (i == 0 && !MayReplaceDownloadedFlight(model)) continue;
        OpenFlightFile(model, paths[i], i == 0 ? WhichFlight::Current : WhichFlight::Compare);
    }
    model.chart.Invalidate();
}

void OpenRecentFile(MainWindowModel& model, const std::string& path) {
    // Tested before the question about a downloaded flight, so the user is not asked to give it up
    // for a file that is gone.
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

namespace {

// The sampling field as at the flight's read, and whether its rate is not the one the file alone gives.
bool ShowReadAs(MainWindowModel& model, const std::optional<ReadAs>& readAs, FieldView& sampling) {
    const FlightRecord& work = model.flights.Work;
    // Without a saved reading, or when the load ended with another rate than the saved one, the
    // sampling field keeps its text and nothing counts as changed.
    if (!readAs || work.SamplingRate != readAs->samplingRate) return false;
    sampling.text =
        commands::DescribeLoadedHeader(work, readAs, model.device.ModelCode(), model.LanguageIndex).sampling;
    // The rate in use is set against the one the record's own sampling code gives for this device
    // model; a sidecar that merely repeats the file's rate therefore reports no change.
    return work.SamplingRate != SamplingRateForCode(work.SamplingCode, model.device.ModelCode(), false, 1);
}

} // namespace

bool ShowLoadedFlight(MainWindowModel& model, const std::vector<uint8_t>& bytes,
                      const std::string& displayName, const std::optional<ReadAs>& readAs) {
    MainWindowFields& f = model.fields;
    f.GroupB_AltCaption = displayName;
    f.E_MaxGl.yellow = false;
    ChartModel& chart = model.chart;
    chart.UndoZoom();
    // Series 3 and 6 belong to the comparison flight and keep their points.
    for (int series : {1, 2, 4, 5})
        chart.Series(series).Clear();
    chart.left.automatic = false;
    chart.left.automaticMaximum = false;
    chart.left.automaticMinimum = true;
    chart.left.increment = 0;

    const auto outcome = commands::LoadCurrentFlight(model.flights, bytes, model.device.ModelCode(), readAs);
    // Shown before the outcome is tested, so a flight that is too short still has its header in
    // the fields, beside emptied curves.
    ShowCurrentHeader(model, HeaderRules::File());
    if (outcome == commands::LoadOutcome::TooShort) {
        model.chart.Invalidate();
        ShowProblem(model, text::NoMeasurement);
        return false;
    }
    // Comes after the header is shown, so the sampling text of the saved reading is the one that
    // stays.
    const bool changed = ShowReadAs(model, model.flights.MainReadAs, f.E_probkGl);
    ShowCurrentSeries(model);
    return changed;
}

bool ShowLoadedComparison(MainWindowModel& model, const std::vector<uint8_t>& bytes,
                          const std::string& displayName, const std::optional<ReadAs>& readAs) {
    model.fields.GroupB_PorCaption = displayName;
    // Unlike ShowLoadedFlight, this function does not itself undo the zoom or set the left axis,
    // which serve the current flight too.
    const auto outcome = commands::LoadCompareFlight(model.flights, bytes, model.device.ModelCode(), readAs);
    ShowCompareHeader(model, HeaderRules::File());
    if (outcome == commands::LoadOutcome::TooShort) {
        ShowProblem(model, text::NoMeasurement);
        return false;
    }
    const bool changed = ShowReadAs(model, readAs, model.fields.E_probkPor);
    ShowCompareSeries(model);
    return changed;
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
    // The suffix is added before the question, so MayReplace asks about the file that will really
    // be written: "lot" asks about "lot.csv".
    const std::string name = WithExtension(*chosen, ".csv");
    if (!MayReplace(model, name)) return;
    const std::string csv = commands::CsvText(model.flights, decimalMark);
    // On failure WriteOrReport has already shown the message, and the status bar keeps its old
    // text.
    if (WriteOrReport(model, name, reinterpret_cast<const uint8_t*>(csv.data()), csv.size()))
        TellStatus(model, text::StatusSaved, name);
}

} // namespace alt::ui
