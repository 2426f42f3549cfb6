/*
 * Carries out what a judge does to the contest's flights and manual results. RunRowCommand serves
 * a command on a panel row and AddManualResultClick enters a new manual result. Both put their
 * questions through model.prompts, leave the writing to the contest functions, tell the outcome
 * and then follow the folder again, so that the rows match what is on disk. A cancelled question
 * writes nothing. RowCommandApplies says which commands suit a row, and the texts and names of the
 * commands are kept in two lists that must grow together.
 */
#include "ui/logic/contest_marks.h"

#include "commands/setup_problem_texts.h"
#include "contest/contest_folder.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "contest/flight_marks.h"
#include "contest/journal.h"
#include "contest/journal_history.h"
#include "contest/manual_results.h"
#include "contest/penalties.h"
#include "contest/read_time.h"
#include "contest/sign_off.h"
#include "core/format.h"
#include "files/flight_sidecar.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/contest_panel_texts.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/unsaved_flight.h"

namespace alt::ui {

namespace {

namespace ct = contest_text;

const TextPair kRowHistory{TextId::ContestMarksRowHistory};
const TextPair kNoHistory{TextId::ContestMarksNoHistory};
const TextPair kSignedOffReason{TextId::ContestMarksSignedOffReason};
// A box shows the latest entries; altimetr-cli history lists them all.
constexpr std::size_t kHistoryShown = 30;

// Holds addresses, not texts, so the array can be a compile-time constant; the texts it points to
// are static and outlive it. A new command needs the size raised as well as its entry.
constexpr std::array<std::pair<RowCommand, const TextPair*>, 8> kCommands{{
    {RowCommand::ConfirmValid, &ct::RowConfirmValid},
    {RowCommand::NoData, &ct::RowNoData},
    {RowCommand::Correct, &ct::RowCorrect},
    {RowCommand::AcceptChange, &ct::RowAcceptChange},
    {RowCommand::CorrectManual, &ct::RowCorrectManual},
    {RowCommand::WithdrawManual, &ct::RowWithdrawManual},
    {RowCommand::History, &kRowHistory},
    {RowCommand::Penalty, &ct::RowPenalty},
}};

void Tell(MainWindowModel& model, const TextPair& message, const std::string& detail = {}) {
    Notice notice = Notice::Message(message, text::CaptionProblem);
    notice.detail = detail;
    model.notifier.Notify(notice);
}

// What the judge typed; nothing when the question was cancelled.
std::optional<std::string> Ask(MainWindowModel& model, const TextPair& prompt, const TextPair& caption,
                               const std::string& initial = {}) {
    const Language lang = model.LanguageIndex;
    return model.prompts.AskText(prompt.Pick(lang), caption.Pick(lang), initial);
}

// A reason a judge may give: a line of text, not empty, not longer than a sidecar keeps.
std::optional<std::string> AskReason(MainWindowModel& model, const TextPair& caption,
                                     const std::string& about = {}) {
    const Language lang = model.LanguageIndex;
    const auto typed = model.prompts.AskText(
        (about.empty() ? "" : about + "\n") + ct::ReasonPrompt.Pick(lang), caption.Pick(lang), std::string());
    if (!typed) return std::nullopt;
    std::string reason = *typed;
    // Control characters, such as a pasted line break or tab, become blanks, so the reason stays
    // on one line. The cast matters where char is signed: the bytes of UTF-8 letters would
    // otherwise be negative and be blanked too.
    for (char& c : reason)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    // Tested after the replacement, so a text of line breaks alone counts as empty. The caller
    // gets nothing, as after a cancel, and simply stops; the judge has already been told why.
    if (reason.find_first_not_of(' ') == std::string::npos) {
        Tell(model, ct::ReasonNeeded);
        return std::nullopt;
    }
    return files::ClippedReason(std::move(reason));
}

// Reads the whole text as one number from lowest to highest, both included. Outer blanks are cut
// and the rest must be used up: " 7 " gives 7, "7a" and "7 8" give nothing. A caller cannot tell a
// misspelt number from one out of range, so one message has to serve for both.
template <typename Number>
std::optional<Number> Parse(const std::string& text, Number lowest, Number highest) {
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string trimmed = text.substr(first, last - first + 1);
    // "12,5" is read as 12.5 for a height. For whole numbers the comma stays and stops the
    // reading, so "1,5" is refused as a competitor or a round.
    if constexpr (std::is_floating_point_v<Number>) {
        for (char& c : trimmed)
            if (c == ',') c = '.'; // a Polish keyboard's decimal comma
    }
    Number value{};
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    // from_chars reads "nan" as a number, and it would pass the range check below, being neither
    // lower nor higher than a limit.
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

// Done is silent because it also stands for a question the judge cancelled; a change that was made
// shows in the panel once the folder is followed again.
void TellMarkOutcome(MainWindowModel& model, contest::MarkOutcome outcome, const std::string& path) {
    switch (outcome) {
    case contest::MarkOutcome::Done:
        return;
    case contest::MarkOutcome::ReadOnly:
        Tell(model, text::ContestReadOnly);
        return;
    case contest::MarkOutcome::NotAFlightFile:
    case contest::MarkOutcome::CannotRead:
        model.prompts.Error(text::CannotOpenFile.Pick(model.LanguageIndex) + path);
        return;
    // Here the sidecar is what stands in the way, so its path is named instead of the flight's;
    // the same goes for CannotWrite.
    case contest::MarkOutcome::NotOurs:
        Tell(model, ct::SidecarNotOurs, files::SidecarPath(path));
        return;
    case contest::MarkOutcome::Altered:
        Tell(model, ct::FlightAltered, path);
        return;
    case contest::MarkOutcome::NotAltered:
        Tell(model, ct::FlightNotAltered, path);
        return;
    case contest::MarkOutcome::BadValue:
        Tell(model, ct::CorrectionRange);
        return;
    case contest::MarkOutcome::CannotWrite:
        model.prompts.Error(text::CannotWriteFile.Pick(model.LanguageIndex) + files::SidecarPath(path));
        return;
    case contest::MarkOutcome::JournalRefused:
        model.prompts.Error(contest::JournalRefusalText(contest::FolderOf(path), model.LanguageIndex));
        return;
    case contest::MarkOutcome::LockBroken:
        model.prompts.Error(text::ContestLockBroken.Pick(model.LanguageIndex) +
                            contest::PathInFolder(contest::FolderOf(path), contest::kLockFileName));
        return;
    }
}

// Asks for competitor, round and reason in turn. Cancelling one of them returns Done, so nothing
// is written and nothing is said, while a number out of range returns BadValue before a reason is
// asked for. A flight that says 7 and was corrected to 9 still passes 7 as its original when it is
// now corrected to 8.
contest::MarkOutcome Correct(MainWindowModel& model, const contest::Row& row) {
    const Language lang = model.LanguageIndex;
    const std::string about = RowTitle(row, lang) + "\n";
    const auto competitorText = model.prompts.AskText(
        about + ct::CompetitorPrompt.Pick(lang), ct::RowCorrect.Pick(lang), std::to_string(row.competitor));
    if (!competitorText) return contest::MarkOutcome::Done;
    const auto roundText = model.prompts.AskText(about + ct::RoundPrompt.Pick(lang),
                                                 ct::RowCorrect.Pick(lang), std::to_string(row.round));
    if (!roundText) return contest::MarkOutcome::Done;
    // The competitor may be 0, but rounds count from 1.
    const auto competitor = Parse<uint32_t>(*competitorText, 0, files::kLargestSidecarCompetitor);
    const auto round = Parse<int>(*roundText, 1, files::kLargestSidecarRound);
    if (!competitor || !round) return contest::MarkOutcome::BadValue;
    const auto reason = AskReason(model, ct::RowCorrect, RowTitle(row, lang));
    if (!reason) return contest::MarkOutcome::Done;
    // The originals are what the file itself says, kept however often the judge corrects.
    return contest::CorrectFlight(row.path, *competitor, *round, *reason,
                                  row.corrected ? row.originalCompetitor : row.competitor,
                                  row.corrected ? row.originalRound : row.round);
}

// "7, R2" in the status bar after a manual result changed.
std::string Whose(uint32_t competitor, int round) {
    return std::to_string(competitor) + ", R" + std::to_string(round);
}

// `seen`: what the change found in manual-results.json, to name what could not be read.
void TellManualOutcome(MainWindowModel& model, contest::ManualOutcome outcome, uint32_t competitor, int round,
                       const contest::ManualResults& seen) {
    // The contest must be open: the folder is used without a check, which the callers have made
    // through ContestOpenForChange.
    const std::string& folder = model.contest.folder->path;
    // The three successes go to the status bar; the other outcomes are told in a message or an
    // error.
    switch (outcome) {
    case contest::ManualOutcome::Added:
        model.SetStatus(ct::ManualAdded, Whose(competitor, round));
        break;
    case contest::ManualOutcome::Replaced:
        model.SetStatus(ct::ManualReplaced, Whose(competitor, round));
        break;
    case contest::ManualOutcome::Removed:
        model.SetStatus(ct::ManualWithdrawn, Whose(competitor, round));
        break;
    case contest::ManualOutcome::NotFound:
        Tell(model, ct::ManualNotFound, Whose(competitor, round));
        break;
    case contest::ManualOutcome::NotAFolder:
        Tell(model, text::ContestNotAFolder, folder);
        break;
    case contest::ManualOutcome::ReadOnly:
        Tell(model, text::ContestReadOnly);
        break;
    case contest::ManualOutcome::BadValue:
        Tell(model, ct::ManualRange);
        break;
    case contest::ManualOutcome::NotOurs:
    case contest::ManualOutcome::Damaged:
        // What could not be read, so the judge knows what to mend; nothing was written over it.
        Tell(model, ct::ManualNotOurs,
             contest::PathInFolder(folder, contest::kManualResultsFileName) + "\n" +
                 contest::ManualResultsProblemText(seen, model.LanguageIndex));
        break;
    case contest::ManualOutcome::LockBroken:
        model.prompts.Error(text::ContestLockBroken.Pick(model.LanguageIndex) +
                            contest::PathInFolder(folder, contest::kLockFileName));
        break;
    case contest::ManualOutcome::TooMany:
        Tell(model, ct::ManualTooMany);
        break;
    case contest::ManualOutcome::CannotWrite:
        model.prompts.Error(text::CannotWriteFile.Pick(model.LanguageIndex) +
                            contest::PathInFolder(folder, contest::kManualResultsFileName));
        break;
    }
}

// A new value for the manual result of the row, with a reason; it replaces the one shown.
void CorrectManual(MainWindowModel& model, const contest::Row& row) {
    const Language lang = model.LanguageIndex;
    const std::string about = RowTitle(row, lang);
    const auto valueText =
        model.prompts.AskText(about + "\n" + ct::ValuePrompt.Pick(lang), ct::RowCorrectManual.Pick(lang),
                              row.manualM ? FormatOneDecimal(*row.manualM) : std::string());
    if (!valueText) return;
    // The range reaches as far below zero as above it, so a negative value can be entered.
    const auto value = Parse<double>(*valueText, -contest::kLargestManualValue, contest::kLargestManualValue);
    if (!value) {
        Tell(model, ct::ManualRange);
        return;
    }
    const auto reason = AskReason(model, ct::RowCorrectManual, about);
    if (!reason) return;
    // Competitor and round are taken from the row and not asked for, since the new value has to
    // meet the old one under the same pair to replace it.
    const contest::ManualResult result{row.competitor, row.round, *value, *reason, contest::ReadTimeNow()};
    contest::ManualResults seen;
    const auto outcome = contest::AddManualResult(model.contest.folder->path, result, nullptr, &seen);
    TellManualOutcome(model, outcome, row.competitor, row.round, seen);
}

// The result to withdraw is picked by competitor and round, not by its value, and the outcome is
// told with the same pair.
void WithdrawManual(MainWindowModel& model, const contest::Row& row) {
    const auto reason = AskReason(model, ct::RowWithdrawManual, RowTitle(row, model.LanguageIndex));
    if (!reason) return;
    contest::ManualResults seen;
    const auto outcome = contest::RemoveManualResult(model.contest.folder->path, row.competitor, row.round,
                                                     *reason, contest::ReadTimeNow(), nullptr, &seen);
    TellManualOutcome(model, outcome, row.competitor, row.round, seen);
}

// A penalty on the row's flight (metres, percent, points, zero), points off the competitor's total
// ("total"), a bonus on it, or every penalty of the flight withdrawn ("remove"), with a reason: written
// by the same writer as `altimetr-cli penalty`.
void GivePenalty(MainWindowModel& model, const contest::Row& row) {
    const Language lang = model.LanguageIndex;
    const std::string about = RowTitle(row, lang);
    const auto kindText = model.prompts.AskText(about + "\n" + ct::PenaltyKindPrompt.Pick(lang),
                                                ct::RowPenalty.Pick(lang), "metres");
    if (!kindText) return;
    const std::string kind = *kindText;
    // "remove" and "total" are words of this question alone, compared exactly as typed; other
    // words must be names that PenaltyKindOfName knows.
    const bool remove = kind == "remove";
    const bool total = kind == "total";
    const auto flightKind = contest::PenaltyKindOfName(kind);
    if (!remove && !total && !flightKind) {
        Tell(model, ct::PenaltyKindUnknown, kind);
        return;
    }
    contest::Penalty penalty;
    // "total" is stored as points. For "remove" the kind is only a filler: RemovePenalties gets
    // the file, the reason and the time, but no kind.
    penalty.kind = total ? contest::PenaltyKind::Points : flightKind.value_or(contest::PenaltyKind::Points);
    // A penalty names either a competitor or a file, never both. That is what parts "total" from
    // "points", which share a kind: for competitor 7, "total" sets the competitor to 7, while
    // "points" sets the row's file.
    const bool onCompetitor = total || penalty.kind == contest::PenaltyKind::Bonus;
    if (onCompetitor)
        penalty.competitor = row.competitor;
    else
        penalty.file = row.file;
    // A zeroed flight and a withdrawal need no amount, so the question is skipped and the amount
    // keeps its default.
    if (!remove && penalty.kind != contest::PenaltyKind::Zero) {
        const auto amountText = model.prompts.AskText(about + "\n" + ct::PenaltyAmountPrompt.Pick(lang),
                                                      ct::RowPenalty.Pick(lang), "");
        if (!amountText) return;
        // The lower limit is 0 for each kind, bonus included, so an amount typed with a minus is
        // refused.
        const auto amount = Parse<double>(*amountText, 0.0, contest::kLargestPenalty);
        if (!amount) {
            Tell(model, ct::PenaltyAmountRange);
            return;
        }
        penalty.amount = *amount;
    }
    const auto reason = AskReason(model, ct::RowPenalty, about);
    if (!reason) return;
    penalty.reason = *reason;
    penalty.enteredAt = contest::ReadTimeNow();
    contest::Penalties seen;
    const std::string& folder = model.contest.folder->path;
    // `seen` goes to whichever writer runs and is used only for the Damaged outcome, whose text is
    // made from it.
    const contest::PenaltyOutcome outcome =
        remove ? contest::RemovePenalties(folder, row.file, 0, false, *reason, penalty.enteredAt, &seen)
               : contest::AddPenalty(folder, penalty, &seen);
    switch (outcome) {
    case contest::PenaltyOutcome::Added:
    case contest::PenaltyOutcome::Removed:
        model.SetStatus(text::StatusSaved, contest::PathInFolder(folder, contest::kPenaltiesFileName));
        break;
    case contest::PenaltyOutcome::NotFound:
        Tell(model, ct::PenaltyNoneToWithdraw);
        break;
    case contest::PenaltyOutcome::BadValue:
        Tell(model, ct::PenaltyAmountRange);
        break;
    case contest::PenaltyOutcome::NotAFolder:
    case contest::PenaltyOutcome::ReadOnly:
    case contest::PenaltyOutcome::LockBroken:
    case contest::PenaltyOutcome::TooMany:
    case contest::PenaltyOutcome::CannotWrite:
        model.prompts.Error(text::CannotWriteFile.Pick(lang) +
                            contest::PathInFolder(folder, contest::kPenaltiesFileName));
        break;
    case contest::PenaltyOutcome::Damaged:
        model.prompts.Error(commands::PenaltiesProblemText(seen, lang));
        break;
    }
}

// The manual result the competitor has in the round, as the panel shows it.
const contest::Row* ManualRowOf(const std::vector<contest::Row>& rows, uint32_t competitor, int round) {
    // Only rows with the manual status count; a flight of the same competitor and round is passed
    // over. The pointer leads into `rows` and must not be kept once the folder is followed again.
    for (const contest::Row& row : rows)
        if (row.status == contest::RowStatus::Manual && row.competitor == competitor && row.round == round)
            return &row;
    return nullptr;
}

} // namespace

// The gate for commands that work on a flight file. A manual result has no path and drops out
// here.
bool RowIsShownFlight(const contest::Row& row) {
    return !row.path.empty() && row.IsFlight();
}

// Manual results and flights never share a correction command: the first need an empty path, the
// second a path. A menu built from this therefore offers either CorrectManual or Correct for a
// row, not both.
bool RowCommandApplies(const contest::Row& row, RowCommand command) {
    const bool manual = row.status == contest::RowStatus::Manual && row.path.empty();
    // An altered file is accepted before anything else is said of it.
    const bool markable = RowIsShownFlight(row) && !row.altered;
    switch (command) {
    case RowCommand::ConfirmValid:
        // A verdict the row already carries is not offered again, and a voided flight takes
        // neither of the two.
        return markable && !row.voided && row.status != contest::RowStatus::Valid;
    case RowCommand::NoData:
        return markable && !row.voided && row.status != contest::RowStatus::NoData;
    case RowCommand::Correct:
        return markable;
    case RowCommand::AcceptChange:
        return RowIsShownFlight(row) && row.altered;
    case RowCommand::CorrectManual:
    case RowCommand::WithdrawManual:
        return manual;
    case RowCommand::History:
        return manual || !row.file.empty();
    case RowCommand::Penalty:
        // Rounds count from 1, so a row with round 0 has no round for a penalty to count in.
        return RowIsShownFlight(row) && row.round > 0;
    }
    return false;
}

// Heads the questions about a row, so that the judge sees whose result is being changed. What the
// row lacks is left out: an empty name, a round of 0, an empty file. The value is added only where
// no flight file stands behind the row.
std::string RowTitle(const contest::Row& row, Language language) {
    std::string title = ct::RowCompetitor.Pick(language) + std::to_string(row.competitor);
    if (!row.name.empty()) title += " (" + row.name + ")";
    if (row.round > 0) title += ct::RowRound.Pick(language) + std::to_string(row.round);
    if (!row.file.empty()) title += ct::RowFile.Pick(language) + row.file;
    if (row.path.empty() && row.manualM)
        title += ct::RowManualValue.Pick(language) + FormatOneDecimal(*row.manualM) + " m";
    return title;
}

// Puts the row's flight on the chart before the judge rules on it. It answers false only when
// MayReplaceDownloadedFlight does, and the caller must then stop. True means that the command may
// go on; it does not promise that the file could be opened.
bool ShowActedOnFlight(MainWindowModel& model, const contest::Row& row) {
    if (!RowIsShownFlight(row) || model.currentFile == row.path) return true;
    if (!MayReplaceDownloadedFlight(model)) return false;
    OpenFlightFile(model, row.path, commands::WhichFlight::Current);
    return true;
}

// The span looks into a static constant array, so it may be kept for as long as the program runs.
std::span<const std::pair<RowCommand, const TextPair*>> RowCommandTexts() {
    return kCommands;
}

// Fixed names, the same in every language, unlike the texts in kCommands. A command missing here
// gets an empty name.
const char* RowCommandName(RowCommand command) {
    switch (command) {
    case RowCommand::ConfirmValid:
        return "ContestRowValid";
    case RowCommand::NoData:
        return "ContestRowNoData";
    case RowCommand::Correct:
        return "ContestRowCorrect";
    case RowCommand::AcceptChange:
        return "ContestRowAccept";
    case RowCommand::CorrectManual:
        return "ContestRowCorrectManual";
    case RowCommand::WithdrawManual:
        return "ContestRowWithdrawManual";
    case RowCommand::History:
        return "ContestRowHistory";
    case RowCommand::Penalty:
        return "ContestRowPenalty";
    }
    return "";
}

// The journal's entries of the row, oldest first: its flight file's, or the manual result's.
void ShowRowHistory(MainWindowModel& model, const contest::Row& row) {
    const Language lang = model.LanguageIndex;
    contest::HistoryFilter filter;
    // With a file, competitor and round stay unset in the filter, so the flight is looked up by
    // its file whatever numbers it has been corrected to.
    if (!row.file.empty()) {
        filter.file = row.file;
    } else {
        filter.competitor = row.competitor;
        filter.round = row.round;
    }
    const std::vector<Json> entries = contest::JournalHistory(model.contest.folder->path, filter);
    std::string text = RowTitle(row, lang) + "\n";
    if (entries.empty()) text += std::string("\n") + kNoHistory.Pick(lang);
    // Skips the oldest entries: of 42, first is 12, so the 13th to the 42nd are shown after the
    // dots. With 30 or fewer it is 0 and no dots appear.
    const std::size_t first = entries.size() > kHistoryShown ? entries.size() - kHistoryShown : 0;
    if (first > 0) text += "\n…";
    for (std::size_t i = first; i < entries.size(); ++i)
        text += "\n" + contest::EntryInWords(entries[i], lang);
    (void)model.prompts.Message(text, kRowHistory.Pick(lang), Buttons::Ok);
}

// Commands go three ways: the history, then manual results and penalties, whose functions tell
// their own outcome, and last the marks on a flight file, which share TellMarkOutcome at the end.
// The index is checked against the rows as they are now, because the panel may have fewer than
// when the row was picked.
void RunRowCommand(MainWindowModel& model, std::size_t index, RowCommand command) {
    // The history only reads: a read-only folder shows it too.
    if (command == RowCommand::History) {
        if (model.contest.folder && index < model.contest.rows.size())
            ShowRowHistory(model, model.contest.rows[index]);
        return;
    }
    if (!ContestOpenForChange(model) || index >= model.contest.rows.size()) return;
    // A copy, because the rows in the model may be read anew while a flight is opened or a
    // question stands open, and the outcome has to be told of the row the judge chose.
    const contest::Row row = model.contest.rows[index];
    if (command == RowCommand::CorrectManual || command == RowCommand::WithdrawManual ||
        command == RowCommand::Penalty) {
        // Asked again at this point, since the row now at this index need not be of the kind the
        // command was offered for.
        if (!RowCommandApplies(row, command)) return;
        if (command == RowCommand::CorrectManual)
            CorrectManual(model, row);
        else if (command == RowCommand::Penalty)
            GivePenalty(model, row);
        else
            WithdrawManual(model, row);
        // Runs after a cancelled question too; the folder is then just read again unchanged.
        FollowContestFolder(model);
        return;
    }
    if (row.path.empty()) return; // a manual result has no file to mark
    // Comes before the questions, so that the judge answers them with the flight in view. If the
    // flight on the chart may not be replaced, the command ends with nothing written.
    if (!ShowActedOnFlight(model, row)) return;
    const std::string about = RowTitle(row, model.LanguageIndex);
    contest::MarkOutcome outcome = contest::MarkOutcome::Done;
    switch (command) {
    // Handled above and listed only so that the switch names each command without needing a
    // default.
    case RowCommand::CorrectManual:
    case RowCommand::WithdrawManual:
    case RowCommand::History:
    case RowCommand::Penalty:
        break;
    case RowCommand::ConfirmValid:
        // After a sign-off the judge's word is a jury decision and takes its reason.
        if (contest::ReadResultsStanding(contest::FolderOf(row.path)).signOff) {
            const auto reason = AskReason(model, ct::RowConfirmValid,
                                          about + "\n" + kSignedOffReason.Pick(model.LanguageIndex));
            // Leaves at once, as nothing was written; there is no outcome to tell and no reason to
            // read the folder again.
            if (!reason) return;
            outcome = contest::SetFlightStatus(row.path, contest::RowStatus::Valid, *reason);
            break;
        }
        // Without a sign-off the judge is not asked, and the reason stays empty.
        outcome = contest::SetFlightStatus(row.path, contest::RowStatus::Valid, std::string());
        break;
    case RowCommand::NoData:
        // A cancelled reason leaves the outcome at Done, about which TellMarkOutcome says nothing.
        // AcceptChange relies on the same.
        if (const auto reason = AskReason(model, ct::RowNoData, about))
            outcome = contest::SetFlightStatus(row.path, contest::RowStatus::NoData, *reason);
        break;
    case RowCommand::Correct:
        outcome = Correct(model, row);
        break;
    case RowCommand::AcceptChange:
        if (const auto reason = AskReason(model, ct::RowAcceptChange, about))
            outcome = contest::AcceptFlightChange(row.path, *reason);
        break;
    }
    TellMarkOutcome(model, outcome, row.path);
    // Done whatever the outcome: a refusal such as Altered can mean that the panel is behind the
    // disk, and reading the folder again brings it level.
    FollowContestFolder(model);
}

void AddManualResultClick(MainWindowModel& model) {
    if (!ContestOpenForChange(model)) return;
    const auto competitorText = Ask(model, ct::CompetitorPrompt, ct::MenuManualResult);
    if (!competitorText) return;
    // The round chosen in the panel is offered as the answer, while competitor and value start
    // empty.
    const auto roundText =
        Ask(model, ct::RoundPrompt, ct::MenuManualResult, std::to_string(model.contest.round));
    if (!roundText) return;
    const auto valueText = Ask(model, ct::ValuePrompt, ct::MenuManualResult);
    if (!valueText) return;
    const auto competitor = Parse<uint32_t>(*competitorText, 0, files::kLargestSidecarCompetitor);
    const auto round = Parse<int>(*roundText, 1, files::kLargestSidecarRound);
    const auto value = Parse<double>(*valueText, -contest::kLargestManualValue, contest::kLargestManualValue);
    // The three answers are checked together once all are given, so one range message covers them,
    // and it comes before the question about replacing and before the reason.
    if (!competitor || !round || !value) {
        Tell(model, ct::ManualRange);
        return;
    }
    // Another result of the competitor in the round is replaced only when the judge says so.
    if (const contest::Row* earlier = ManualRowOf(model.contest.rows, *competitor, *round);
        earlier && earlier->manualM) {
        const Language lang = model.LanguageIndex;
        const std::string question = ct::RowCompetitor.Pick(lang) + std::to_string(*competitor) +
                                     ct::ManualReplace1.Pick(lang) + FormatOneDecimal(*earlier->manualM) +
                                     ct::ManualReplace2.Pick(lang) + FormatOneDecimal(*value) +
                                     ct::ManualReplace3.Pick(lang);
        // Yes comes back as Answer::Ok, even from a box with yes and no. Any other answer ends the
        // command with the earlier result kept.
        if (model.prompts.Message(question, ct::MenuManualResult.Pick(lang), Buttons::YesNo) != Answer::Ok)
            return;
    }
    const auto reason = AskReason(model, ct::MenuManualResult);
    if (!reason) return;
    contest::ManualResult result{*competitor, *round, *value, *reason, contest::ReadTimeNow()};
    contest::ManualResults seen;
    const auto outcome = contest::AddManualResult(model.contest.folder->path, result, nullptr, &seen);
    TellManualOutcome(model, outcome, *competitor, *round, seen);
    // Brings the new result into the panel's rows; it runs after a failed write as well.
    FollowContestFolder(model);
}

} // namespace alt::ui
