#include "ui/logic/contest_marks.h"

#include "contest/contest_folder.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "contest/flight_marks.h"
#include "contest/manual_results.h"
#include "contest/read_time.h"
#include "files/flight_sidecar.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/contest_panel_texts.h"

namespace alt::ui {

namespace {

namespace ct = contest_text;

constexpr std::array<std::pair<RowCommand, const TextPair*>, 4> kCommands{{
    {RowCommand::ConfirmValid, &ct::RowConfirmValid},
    {RowCommand::NoData, &ct::RowNoData},
    {RowCommand::Correct, &ct::RowCorrect},
    {RowCommand::AcceptChange, &ct::RowAcceptChange},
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
std::optional<std::string> AskReason(MainWindowModel& model, const TextPair& caption) {
    const auto typed = Ask(model, ct::ReasonPrompt, caption);
    if (!typed) return std::nullopt;
    std::string reason = *typed;
    for (char& c : reason)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    if (reason.find_first_not_of(' ') == std::string::npos) {
        Tell(model, ct::ReasonNeeded);
        return std::nullopt;
    }
    return files::ClippedReason(std::move(reason));
}

template <typename Number>
std::optional<Number> Parse(const std::string& text, Number lowest, Number highest) {
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    std::string trimmed = text.substr(first, last - first + 1);
    if constexpr (std::is_floating_point_v<Number>) {
        for (char& c : trimmed)
            if (c == ',') c = '.'; // a Polish keyboard's decimal comma
    }
    Number value{};
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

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
    case contest::MarkOutcome::LockBroken:
        model.prompts.Error(text::ContestLockBroken.Pick(model.LanguageIndex) +
                            contest::PathInFolder(contest::FolderOf(path), contest::kLockFileName));
        return;
    }
}

contest::MarkOutcome Correct(MainWindowModel& model, const contest::Row& row) {
    const auto competitorText =
        Ask(model, ct::CompetitorPrompt, ct::RowCorrect, std::to_string(row.competitor));
    if (!competitorText) return contest::MarkOutcome::Done;
    const auto roundText = Ask(model, ct::RoundPrompt, ct::RowCorrect, std::to_string(row.round));
    if (!roundText) return contest::MarkOutcome::Done;
    const auto competitor = Parse<uint32_t>(*competitorText, 0, files::kLargestSidecarCompetitor);
    const auto round = Parse<int>(*roundText, 1, files::kLargestSidecarRound);
    if (!competitor || !round) return contest::MarkOutcome::BadValue;
    const auto reason = AskReason(model, ct::RowCorrect);
    if (!reason) return contest::MarkOutcome::Done;
    // The originals are what the file itself says, kept however often the judge corrects.
    return contest::CorrectFlight(row.path, *competitor, *round, *reason,
                                  row.corrected ? row.originalCompetitor : row.competitor,
                                  row.corrected ? row.originalRound : row.round);
}

} // namespace

std::span<const std::pair<RowCommand, const TextPair*>> RowCommandTexts() {
    return kCommands;
}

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
    }
    return "";
}

void RunRowCommand(MainWindowModel& model, std::size_t index, RowCommand command) {
    if (!ContestOpenForChange(model) || index >= model.contest.rows.size()) return;
    const contest::Row row = model.contest.rows[index];
    if (row.path.empty()) return; // a manual result has no file to mark
    contest::MarkOutcome outcome = contest::MarkOutcome::Done;
    switch (command) {
    case RowCommand::ConfirmValid:
        outcome = contest::SetFlightStatus(row.path, contest::RowStatus::Valid, std::string());
        break;
    case RowCommand::NoData:
        if (const auto reason = AskReason(model, ct::RowNoData))
            outcome = contest::SetFlightStatus(row.path, contest::RowStatus::NoData, *reason);
        break;
    case RowCommand::Correct:
        outcome = Correct(model, row);
        break;
    case RowCommand::AcceptChange:
        if (const auto reason = AskReason(model, ct::RowAcceptChange))
            outcome = contest::AcceptFlightChange(row.path, *reason);
        break;
    }
    TellMarkOutcome(model, outcome, row.path);
    FollowContestFolder(model);
}

void AddManualResultClick(MainWindowModel& model) {
    if (!ContestOpenForChange(model)) return;
    const auto competitorText = Ask(model, ct::CompetitorPrompt, ct::MenuManualResult);
    if (!competitorText) return;
    const auto roundText =
        Ask(model, ct::RoundPrompt, ct::MenuManualResult, std::to_string(model.contest.round));
    if (!roundText) return;
    const auto valueText = Ask(model, ct::ValuePrompt, ct::MenuManualResult);
    if (!valueText) return;
    const auto competitor = Parse<uint32_t>(*competitorText, 0, files::kLargestSidecarCompetitor);
    const auto round = Parse<int>(*roundText, 1, files::kLargestSidecarRound);
    const auto value = Parse<double>(*valueText, -contest::kLargestManualValue, contest::kLargestManualValue);
    if (!competitor || !round || !value) {
        Tell(model, ct::ManualRange);
        return;
    }
    const auto reason = AskReason(model, ct::MenuManualResult);
    if (!reason) return;
    contest::ManualResult result{*competitor, *round, *value, *reason, contest::ReadTimeNow()};
    const std::string& folder = model.contest.folder->path;
    contest::ManualResults seen;
    switch (contest::AddManualResult(folder, result, &seen)) {
    case contest::ManualOutcome::Added:
        model.SetStatus(ct::ManualAdded, std::to_string(*competitor) + ", R" + std::to_string(*round));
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
    FollowContestFolder(model);
}

} // namespace alt::ui
