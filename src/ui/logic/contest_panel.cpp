/*
 * Runs the contest panel's commands against a contest folder on disk and keeps the window's
 * picture of that folder in step. The shared state is model.contest: the open folder, its round,
 * its rows, a fingerprint and the last manual-results problem. OpenContestAt fills it, and the
 * commands that need a contest return early without one. Flights, voids and rosters are written
 * through the contest and commands functions first, and the rows are then refreshed from the
 * folder by ReadRows, not patched in memory. FollowContestFolder uses the fingerprint to do the
 * same refresh when the folder has changed.
 */
#include "ui/logic/contest_panel.h"

#include <algorithm>

#include "commands/contest_commands.h"
#include "commands/contest_standings.h"
#include "commands/saved_flight.h"
#include "commands/setup_problem_texts.h"
#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/contest_setup.h"
#include "contest/folder_fingerprint.h"
#include "contest/journal.h"
#include "contest/manual_results.h"
#include "contest/ranking.h"
#include "contest/read_time.h"
#include "contest/roster_file.h"
#include "contest/sign_off.h"
#include "contest/table_csv.h"
#include "contest/void_flight.h"
#include "core/header_decode.h"
#include "core/sha256.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/measurement_file.h"
#include "files/settings_store.h"
#include "platform/file_system.h"
#include "ui/logic/contest_journal.h"
#include "ui/logic/contest_marks.h"
#include "ui/logic/contest_panel_texts.h"
#include "ui/logic/contest_publish.h"
#include "ui/logic/export_names.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/filter_buttons.h"
#include "ui/logic/roster_view.h"

namespace alt::ui {

namespace {

// OpenContestAt writes this setting and ReopenRememberedContest reads it, so both must use the
// same key.
constexpr const char* kOpenContest = files::setting::kOpenContest;

// The detail, often a path or a list of problems, travels in its own field of the notice and is
// not joined to the translated message.
void Tell(MainWindowModel& model, const TextPair& message, const std::string& detail = {}) {
    Notice notice = Notice::Message(message, text::CaptionProblem);
    notice.detail = detail;
    model.notifier.Notify(notice);
}

// Reports the missing contest itself, so callers only return. Code that should stay silent without
// a contest tests model.contest.folder directly, as AddDownloadToContest and FollowContestFolder
// do.
bool HasContest(MainWindowModel& model) {
    if (model.contest.folder) return true;
    Tell(model, text::ContestNoContest);
    return false;
}

// A folder without contest.json is the judge's own folder until they say otherwise: the program
// writes its cache, round and results into a contest only.
bool MayMakeContestOf(MainWindowModel& model, const std::string& folder) {
    // The second test covers a contest.json that is there but gives no contest when read: the
    // folder still counts as a contest and the judge is not asked.
    if (contest::ReadContestFile(folder) ||
        platform::StatusOf(contest::PathInFolder(folder, contest::kContestFileName)))
        return true;
    const Language lang = model.LanguageIndex;
    return model.prompts.Message(contest_text::ContestNotYetContest.Pick(lang) + folder,
                                 contest_text::ContestOpenCaption.Pick(lang), Buttons::YesNo) == Answer::Ok;
}

// True when the competitor already has a flight that counts in the round.
bool RoundCountsFlightOf(const std::vector<contest::Row>& rows, uint32_t competitor, int round) {
    // Looks at the rows as last read, not at the disk. A voided, waiting or otherwise uncounted
    // flight does not take the round, nor does one already replaced.
    for (const contest::Row& row : rows)
        if (row.Counts() && !row.replaced && row.round == round && row.competitor == competitor) return true;
    return false;
}

// Needs model.contest.folder to be set, since it is dereferenced at once. If no fingerprint can be
// taken an empty one is stored, so the next non-empty one FollowContestFolder gets will differ and
// cause another read.
void ReadRows(MainWindowModel& model) {
    // Taken first: a change made while the folder is read is seen on the next look.
    model.contest.fingerprint =
        contest::FolderFingerprint(model.contest.folder->path).value_or(std::string());
    const contest::ContestTable table = commands::ReadContestFolder(model.contest.folder->path);
    model.contest.rows = table.rows;
    model.contest.folder->readOnly = table.folder.readOnly;
    MarkUnexplainedRows(model);
    // Manual results that cannot be read are missing from the standings: the judge hears which, once.
    const std::string manualProblem = contest::ManualResultsProblemText(
        contest::ReadManualResults(model.contest.folder->path), model.LanguageIndex);
    // Compared with the text kept from the last read, because this function runs after each change
    // to the folder and would otherwise repeat the same notice every time.
    if (!manualProblem.empty() && manualProblem != model.contest.manualProblem)
        Tell(model, contest_text::ManualResultsUnread, manualProblem);
    // Stored even when empty: a problem that is cured and later comes back is then told again.
    model.contest.manualProblem = manualProblem;
    PublishContestResults(model);
}

} // namespace

// Nothing in the model changes until both checks have passed, so a folder that fails to open, or
// that the judge declines, leaves the earlier contest open. Quiet drops the messages and the
// question asked here, but ReadRows can still report unreadable manual results.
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
    if (!quiet && !MayMakeContestOf(model, folder)) return false;
    // Set before ReadRows, which works on model.contest.folder.
    model.contest.folder = opening.folder;
    // The round being read comes back with the contest.
    model.contest.round = opening.folder.round.value_or(1);
    ReadRows(model);
    // Remembered only after the opening has succeeded, so a failed attempt does not change which
    // contest is reopened.
    model.store.WriteString(kOpenContest, folder);
    model.SetStatus(text::ContestOpened, folder);
    // Reads the flag from the model, not from the opening result, because ReadRows has just
    // refreshed it.
    if (model.contest.folder->readOnly && !quiet) Tell(model, text::ContestReadOnly);
    return true;
}

// A failed reopening says nothing and leaves the setting alone, so a folder that is absent now is
// tried again at the next call.
void ReopenRememberedContest(MainWindowModel& model) {
    const std::string folder = model.store.ReadString(kOpenContest);
    if (!folder.empty()) OpenContestAt(model, folder, true);
}

// Cancelling either the folder or the name dialog ends the command before CreateContest is called,
// and the contest already open stays.
void NewContestClick(MainWindowModel& model) {
    const auto folder =
        model.prompts.ChooseFile(FileDialogKind::NewFolder, model.store.DocumentsFolder(), std::string());
    if (!folder) return;
    const Language lang = model.LanguageIndex;
    // A folder that holds a contest already is renamed: its own name is proposed, not the folder's.
    const contest::FolderOpening present = contest::OpenContestFolder(*folder);
    const std::string proposed =
        present.problem == contest::FolderProblem::None && !present.folder.name.empty()
            ? present.folder.name
            : files::FileNameOnly(*folder);
    const auto name =
        model.prompts.AskText(text::ContestNamePrompt.Pick(lang), text::MenuNewContest.Pick(lang), proposed);
    if (!name) return;
    switch (contest::CreateContest(*folder, *name)) {
    case contest::CreateOutcome::Created:
        // Takes the same path as an existing contest, which sets the round, reads the rows and
        // remembers the folder.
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

// The gate for commands that change the folder: it tells the judge why not, so a caller only
// returns. The read-only flag is as fresh as the last ReadRows.
bool ContestOpenForChange(MainWindowModel& model) {
    if (!HasContest(model)) return false;
    if (!model.contest.folder->readOnly) return true;
    Tell(model, text::ContestReadOnly);
    return false;
}

// Works in up to two passes. The first ImportRoster call does not ask for replacement; if it
// reports an existing roster, its competitor count goes into the question, and only a yes leads to
// the second call with Replace.
void ImportRosterClick(MainWindowModel& model) {
    if (!ContestOpenForChange(model)) return;
    const auto source =
        model.prompts.ChooseFile(FileDialogKind::Open, model.store.DocumentsFolder(), std::string());
    if (!source) return;
    const Language lang = model.LanguageIndex;
    const std::string& folder = model.contest.folder->path;
    contest::RosterImport import = contest::ImportRoster(folder, *source);
    // A second import would replace the roster a judge may have corrected by hand since: asked first.
    if (import.rosterExists) {
        namespace rt = roster_text;
        // Both sizes are put to the judge: with 24 entries held and 26 competitors in the chosen
        // file, the question names 24, the file and 26.
        const std::size_t held = contest::ReadRoster(folder).roster.entries.size();
        const std::string question = rt::RosterReplace1.Pick(lang) + std::to_string(held) +
                                     rt::RosterReplace2.Pick(lang) + *source + rt::RosterReplace3.Pick(lang) +
                                     std::to_string(import.competitors) + ")?";
        if (model.prompts.Message(question, contest_text::MenuImportRoster.Pick(lang), Buttons::YesNo) !=
            Answer::Ok)
            return;
        import = contest::ImportRoster(folder, *source, contest::ExistingRoster::Replace);
    }
    // Checked after either pass, so a first import and a confirmed replacement report a refusal
    // alike, one problem to a line.
    if (!import.written) {
        std::string problems;
        for (const std::string& problem : commands::RosterProblemTexts(import.problems, lang))
            problems += "\n" + problem;
        Tell(model, contest_text::RosterRefused, problems);
        return;
    }
    // Reads the rows again only if the folder's fingerprint now differs from the stored one.
    FollowContestFolder(model);
    model.SetStatus(contest_text::RosterImported, std::to_string(import.competitors));
    // Warnings do not undo anything: the roster is already written when they are shown.
    if (!import.warnings.empty()) {
        std::string warnings = roster_text::RosterWarnings.Pick(lang);
        for (const std::string& warning : commands::RosterProblemTexts(import.warnings, lang))
            warnings += "\n" + warning;
        model.prompts.Message(warnings, contest_text::MenuImportRoster.Pick(lang), Buttons::Ok);
    }
}

void ChooseContestRound(MainWindowModel& model, int round) {
    // Rounds run from 1 to kLastRound. A value outside that, or the round already chosen, is
    // ignored without a message and without writing the contest file.
    if (round < 1 || round > contest::kLastRound || round == model.contest.round) return;
    model.contest.round = round;
    // The round has changed in the window by now. Without a contest, or with a read-only one, it
    // holds only there, and opening a contest replaces it with that folder's saved round, or 1.
    if (!model.contest.folder || model.contest.folder->readOnly) return;
    model.contest.folder->round = round;
    // A failed save does not take the choice back: the window keeps the new round, and the status
    // line says it was not kept in the file.
    if (contest::SaveRound(model.contest.folder->path, round) != contest::ContestFileOutcome::Done)
        model.SetStatus(contest_text::ContestRoundNotKept,
                        contest::PathInFolder(model.contest.folder->path, contest::kContestFileName));
}

// Adds the flight in the window to the open contest and does nothing without one. Only Added and
// AlreadyThere reach the end; the other outcomes return early with unsavedDownload untouched, so
// the download still counts as unsaved.
void AddDownloadToContest(MainWindowModel& model, bool previousFlight) {
    if (!model.contest.folder) return;
    // The image first: it puts the current flight back into the working record, which a comparison
    // loaded since may hold; the competitor's number is read from the image added itself.
    const std::vector<uint8_t> image = commands::ImageToSave(model.flights, model.fields.E_TempGl.text);
    const uint32_t competitor = CompetitorInImage(image);
    // Must follow ImageToSave, which restores the current flight to the working record; read
    // earlier, the serial number could be that of a loaded comparison.
    const uint32_t serial = model.flights.Work.SerialNumber;
    const std::string digest = Sha256Hex(image);
    // Flights are matched by the hash of their bytes, not by name, so an image already held in
    // whichever round skips the question and goes on to AddFlightToContest.
    const bool held = std::any_of(model.contest.rows.begin(), model.contest.rows.end(),
                                  [&digest](const contest::Row& row) { return row.imageSha256 == digest; });
    // The altimeter's previous flight is kept without counting: nothing is replaced, nothing to ask.
    if (!previousFlight && !held &&
        RoundCountsFlightOf(model.contest.rows, competitor, model.contest.round)) {
        // If competitor 7 already has a counting flight and the panel is on round 2, the question
        // names 7 and 2.
        const Language lang = model.LanguageIndex;
        const std::string question =
            contest_text::ContestRoundTaken1.Pick(lang) + std::to_string(competitor) +
            contest_text::ContestRoundTaken2.Pick(lang) + std::to_string(model.contest.round) +
            contest_text::ContestRoundTaken3.Pick(lang);
        // Left unanswered, the download stays in the window unsaved, to be saved or read again.
        if (model.prompts.Message(question, text::MenuContest.Pick(lang), Buttons::YesNo) != Answer::Ok) {
            model.SetStatus(contest_text::ReflightNotAdded);
            return;
        }
    }
    // The mark has to be set before AddFlightToContest, which is handed this record together with
    // the image.
    files::FlightSidecar reading = commands::SidecarOfCurrentFlight(model.flights);
    // The altimeter's previous flight waits for the judge before it counts.
    if (previousFlight) reading.mark = files::FlightMark::Old;
    const commands::ContestAddition addition =
        commands::AddFlightToContest(model.contest.folder->path, model.contest.round, image, competitor,
                                     serial, contest::ReadTimeNow(), reading);
    const Language lang = model.LanguageIndex;
    const contest::AddedFlight& added = addition.added;
    switch (added.outcome) {
    case contest::AddOutcome::Added:
        model.unsavedDownload = false; // the folder holds it now
        model.currentFile = added.path;
        model.SetStatus(text::ContestAdded, added.path);
        break;
    // The window now points at the copy the folder already had, and the download is no longer
    // unsaved because its bytes are held there.
    case contest::AddOutcome::AlreadyThere:
        model.unsavedDownload = false;
        model.currentFile = added.path;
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
    // The file named in the result picks the message: trouble with the lock file gets its own
    // words, anything else the general write error.
    case contest::AddOutcome::CannotWrite:
        model.prompts.Error(
            (added.file == contest::kLockFileName ? text::ContestLockBroken : text::CannotWriteFile)
                .Pick(lang) +
            added.path);
        return;
    }
    // Reached only when the folder holds the flight, so the caption does not name a file that was
    // not stored.
    model.fields.GroupB_AltCaption = added.file;
    FilterCurrentFlight(model);
    ReadRows(model);
}

// Returns true only when the rows were read again. An unchanged folder costs one fingerprint and
// no reading of flights.
bool FollowContestFolder(MainWindowModel& model) {
    if (!model.contest.folder) return false;
    const auto now = contest::FolderFingerprint(model.contest.folder->path);
    // A folder gone for a moment (a network share reconnecting) keeps its last rows.
    if (!now || *now == model.contest.fingerprint) return false;
    ReadRows(model);
    return true;
}

void ShowContestRow(MainWindowModel& model, std::size_t row, commands::WhichFlight which) {
    // The index comes from outside and the rows can be replaced by a later read, so one past the
    // end is ignored.
    if (row >= model.contest.rows.size()) return;
    OpenFlightFile(model, model.contest.rows[row].path, which);
}

// Flips the void state of one row's flight. A read-only contest is not checked beforehand;
// SetFlightVoid reports it as an outcome.
void ToggleContestVoid(MainWindowModel& model, std::size_t index) {
    if (!HasContest(model) || index >= model.contest.rows.size()) return;
    // A copy, since ReadRows replaces the whole vector and a reference into it would not survive
    // that.
    const contest::Row row = model.contest.rows[index];
    // Only a flight file can be void, and an altered one is accepted first.
    if (!RowIsShownFlight(row) || row.altered) return;
    // The judge sees the flight before being asked; if they keep an unsaved download instead,
    // nothing is changed.
    if (!ShowActedOnFlight(model, row)) return;
    std::string reason;
    // After the jury's sign-off making a flight valid again is a jury decision too, and takes its reason.
    const bool signedOff = contest::ReadResultsStanding(contest::FolderOf(row.path)).signOff.has_value();
    // Voiding asks for a reason. Making valid again asks only after the sign-off; before it, the
    // reason passed on is empty.
    if (!row.voided || signedOff) {
        const Language lang = model.LanguageIndex;
        const auto typed = model.prompts.AskText(
            RowTitle(row, lang) + "\n" +
                (row.voided ? contest_text::ReasonPrompt : text::ContestVoidReasonPrompt).Pick(lang),
            text::ContestMakeVoid.Pick(lang), "");
        if (!typed) return;
        reason = *typed;
    }
    // The second argument is the wanted state, the opposite of what the row showed when last read.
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
        // After the sign-off, a blank reason gets the journal's refusal text instead of a file
        // error. An empty reason and one of three spaces both give npos here and count as blank.
        if (signedOff && reason.find_first_not_of(' ') == std::string::npos)
            model.prompts.Error(
                contest::JournalRefusalText(contest::FolderOf(row.path), model.LanguageIndex));
        else
            model.prompts.Error(text::CannotWriteFile.Pick(model.LanguageIndex) + row.path);
        return;
    }
    ReadRows(model);
}

// Needs an open contest but not a writable one, because the file goes where the judge chooses.
void ExportContestResults(MainWindowModel& model) {
    if (!HasContest(model)) return;
    const auto chosen = model.store.ExecuteFileDialog(model.prompts, FileDialogKind::SaveExport,
                                                      files::setting::kResultsCsvFolder,
                                                      ResultsFileName(model.contest, ".csv"));
    if (!chosen) return;
    // The extension is added before MayReplace, so the name checked is the one written: "wyniki"
    // is checked and saved as "wyniki.csv".
    const std::string name = WithExtension(*chosen, ".csv");
    if (!MayReplace(model, name)) return;
    // The standings the results window and `table --ranking --csv` give: class by class when the contest
    // has a roster or classes.
    const contest::ContestSetup setup = contest::ReadContestSetup(model.contest.folder->path);
    // One file holds both parts, the row table first and the standings after it. The rows are
    // those in the window, while the standings are built from the folder path.
    const std::string csv = commands::ResultsCsv(model.contest.rows, setup, model.LanguageIndex) +
                            commands::ResultsStandingCsv(model.contest.folder->path, model.LanguageIndex);
    // The braces pass a view of the text's own bytes, so csv must stay alive and unchanged until
    // the call returns.
    const files::FileOutcome written =
        files::ReplaceFile(name, {reinterpret_cast<const uint8_t*>(csv.data()), csv.size()});
    if (written != files::FileOutcome::Done) {
        model.prompts.Error(files::WriteProblem(written).Pick(model.LanguageIndex) + name);
        return;
    }
    model.SetStatus(text::StatusSaved, name);
}

} // namespace alt::ui
