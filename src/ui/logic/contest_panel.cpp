#include "ui/logic/contest_panel.h"

#include "commands/contest_commands.h"
#include "commands/saved_flight.h"
#include "contest/contest_folder.h"
#include "contest/ranking.h"
#include "contest/read_time.h"
#include "contest/table_csv.h"
#include "contest/void_flight.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/measurement_file.h"
#include "files/settings_store.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/filter_buttons.h"

namespace alt::ui {

namespace {

constexpr const char* kOpenContest = "OtwarteZawody";

void Tell(MainWindowModel& model, const TextPair& message, const std::string& detail = {}) {
    Notice notice = Notice::Message(message, text::CaptionProblem);
    notice.detail = detail;
    model.notifier.Notify(notice);
}

bool HasContest(MainWindowModel& model) {
    if (model.contest.folder) return true;
    Tell(model, text::ContestNoContest);
    return false;
}

void ReadRows(MainWindowModel& model) {
    const contest::ContestTable table = commands::ReadContestFolder(model.contest.folder->path);
    model.contest.rows = table.rows;
    model.contest.folder->readOnly = table.folder.readOnly;
}

} // namespace

bool OpenContestAt(MainWindowModel& model, const std::string& folder, bool quiet) {
    const contest::FolderOpening opening = contest::OpenContestFolder(folder);
    if (opening.problem != contest::FolderProblem::None) {
        if (!quiet)
            Tell(model,
                 opening.problem == contest::FolderProblem::NotAFolder ? text::ContestNotAFolder
                                                                       : text::ContestCannotList,
                 folder);
        return false;
    }
    model.contest.folder = opening.folder;
    ReadRows(model);
    model.store.WriteString(kOpenContest, folder);
    model.SetStatus(text::ContestOpened, folder);
    if (model.contest.folder->readOnly && !quiet) Tell(model, text::ContestReadOnly);
    return true;
}

void ReopenRememberedContest(MainWindowModel& model) {
    const std::string folder = model.store.ReadString(kOpenContest);
    if (!folder.empty()) OpenContestAt(model, folder, true);
}

void NewContestClick(MainWindowModel& model) {
    const auto folder =
        model.prompts.ChooseFile(FileDialogKind::Folder, model.store.DocumentsFolder(), std::string());
    if (!folder) return;
    const Language lang = model.LanguageIndex;
    const auto name = model.prompts.AskText(text::ContestNamePrompt.Pick(lang),
                                            text::MenuNewContest.Pick(lang), files::FileNameOnly(*folder));
    if (!name) return;
    switch (contest::CreateContest(*folder, *name)) {
    case contest::CreateOutcome::Created:
        OpenContestAt(model, *folder);
        break;
    case contest::CreateOutcome::ReadOnly:
        Tell(model, text::ContestReadOnly);
        break;
    case contest::CreateOutcome::CannotWrite:
        model.prompts.Error(text::CannotWriteFile.Pick(lang) + *folder);
        break;
    }
}

void OpenContestClick(MainWindowModel& model) {
    const auto folder =
        model.prompts.ChooseFile(FileDialogKind::Folder, model.store.DocumentsFolder(), std::string());
    if (folder) OpenContestAt(model, *folder);
}

void AddDownloadToContest(MainWindowModel& model, bool previousFlight) {
    if (!model.contest.folder) return;
    const std::vector<uint8_t> image = commands::ImageToSave(model.flights, model.fields.E_TempGl.text);
    files::FlightSidecar reading = commands::SidecarOfCurrentFlight(model.flights);
    // The altimeter's previous flight waits for the judge before it counts.
    if (previousFlight) reading.mark = files::FlightMark::Old;
    const commands::ContestAddition addition = commands::AddFlightToContest(
        model.contest.folder->path, model.contest.round, image, model.flights.Work.CompetitorNumber,
        model.flights.Work.SerialNumber, contest::ReadTimeNow(), reading);
    const Language lang = model.LanguageIndex;
    const contest::AddedFlight& added = addition.added;
    switch (added.outcome) {
    case contest::AddOutcome::Added:
        model.unsavedDownload = false; // the folder holds it now
        model.SetStatus(text::ContestAdded, added.path);
        break;
    case contest::AddOutcome::AlreadyThere:
        model.unsavedDownload = false;
        model.SetStatus(text::ContestAlreadyHeld, added.file);
        break;
    case contest::AddOutcome::ReadOnly:
        Tell(model, text::ContestReadOnly);
        return;
    case contest::AddOutcome::BadRound:
        Tell(model, text::ContestRoundRange);
        return;
    case contest::AddOutcome::NotAFolder:
        Tell(model, text::ContestNotAFolder, model.contest.folder->path);
        return;
    case contest::AddOutcome::CannotWrite:
        model.prompts.Error(text::CannotWriteFile.Pick(lang) + added.path);
        return;
    }
    model.fields.GroupB_AltCaption = added.file;
    FilterCurrentFlight(model);
    ReadRows(model);
}

void ShowContestRow(MainWindowModel& model, std::size_t row, commands::WhichFlight which) {
    if (row >= model.contest.rows.size()) return;
    OpenFlightFile(model, model.contest.rows[row].path, which);
}

void ToggleContestVoid(MainWindowModel& model, std::size_t index) {
    if (!HasContest(model) || index >= model.contest.rows.size()) return;
    const contest::Row row = model.contest.rows[index];
    std::string reason;
    if (!row.voided) {
        const Language lang = model.LanguageIndex;
        const auto typed = model.prompts.AskText(text::ContestVoidReasonPrompt.Pick(lang),
                                                 text::ContestMakeVoid.Pick(lang), "");
        if (!typed) return;
        reason = *typed;
    }
    switch (contest::SetFlightVoid(row.path, !row.voided, reason)) {
    case contest::VoidOutcome::Done:
        break;
    case contest::VoidOutcome::ReadOnly:
        Tell(model, text::ContestReadOnly);
        return;
    case contest::VoidOutcome::CannotRead:
        model.prompts.Error(text::CannotOpenFile.Pick(model.LanguageIndex) + row.path);
        return;
    case contest::VoidOutcome::CannotWrite:
        model.prompts.Error(text::CannotWriteFile.Pick(model.LanguageIndex) + row.path);
        return;
    }
    ReadRows(model);
}

void ExportContestResults(MainWindowModel& model) {
    if (!HasContest(model)) return;
    const auto chosen =
        model.store.ExecuteFileDialog(model.prompts, FileDialogKind::Save, files::setting::kCsvFolder);
    if (!chosen) return;
    const std::string name = WithExtension(*chosen, ".csv");
    if (!MayReplace(model, name)) return;
    const std::vector<contest::Row>& rows = model.contest.rows;
    const std::string csv =
        contest::OverallRankingCsv(contest::RankOverall(rows), contest::RankedRounds(rows));
    const files::FileOutcome written =
        files::ReplaceFile(name, {reinterpret_cast<const uint8_t*>(csv.data()), csv.size()});
    if (written != files::FileOutcome::Done) {
        model.prompts.Error(files::WriteProblem(written).Pick(model.LanguageIndex) + name);
        return;
    }
    model.SetStatus(text::StatusSaved, name);
}

} // namespace alt::ui
