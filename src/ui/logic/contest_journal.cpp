/*
 * Runs the window's journal commands and marks the panel's rows with what the journal cannot
 * explain. CheckContestClick and MarkUnexplainedRows start from the same check, one listing its
 * findings in a box, the other sorting them onto rows by flight file. SignOffClick gathers the
 * jury's names and a protest time for SignOffResults. The desk and operator names live both in the
 * settings store and in the running process: ApplyStoredJournalActor brings them over at the
 * start, DeskAndOperatorClick changes both.
 */
#include "ui/logic/contest_journal.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/sign_off.h"
#include "files/settings_store.h"
#include "ui/logic/contest_panel.h"

namespace alt::ui {

namespace contest_journal_text {
const TextPair MenuCheckContest{TextId::ContestJournalMenuCheckContest};
const TextPair MenuSignOff{TextId::ContestJournalMenuSignOff};
const TextPair MenuDeskOperator{TextId::ContestJournalMenuDeskOperator};
} // namespace contest_journal_text

namespace {

namespace cj = contest_journal_text;

const TextPair kAgrees{TextId::ContestJournalAgrees};
const TextPair kFindings{TextId::ContestJournalFindings};
const TextPair kHead{TextId::ContestJournalHead};
const TextPair kJuryPrompt{TextId::ContestJournalJuryPrompt};
const TextPair kMinutesPrompt{TextId::ContestJournalMinutesPrompt};
const TextPair kBadMinutes{TextId::ContestJournalBadMinutes};
const TextPair kNoJury{TextId::ContestJournalNoJury};
const TextPair kDeskPrompt{TextId::ContestJournalDeskPrompt};
const TextPair kOperatorPrompt{TextId::ContestJournalOperatorPrompt};
const TextPair kSignedOff{TextId::ContestJournalSignedOff};
// A window box shows the first findings; verify lists them all.
constexpr std::size_t kFindingsShown = 20;

void Say(MainWindowModel& model, const std::string& text, const TextPair& caption) {
    (void)model.prompts.Message(text, caption.Pick(model.LanguageIndex), Buttons::Ok);
}

} // namespace

void CheckContestClick(MainWindowModel& model) {
    // Only an open folder is asked for, not one that may be changed; ContestOpenForChange is
    // called just for its message.
    if (!model.contest.folder) {
        (void)ContestOpenForChange(model); // says that no contest is open
        return;
    }
    const Language lang = model.LanguageIndex;
    const contest::JournalCheck check = contest::CheckContestJournal(model.contest.folder->path, lang);
    std::string text;
    if (check.findings.empty()) {
        text = Tr(kAgrees, lang) + std::to_string(check.entries);
    } else {
        text = Tr(kFindings, lang);
        for (std::size_t i = 0; i < check.findings.size() && i < kFindingsShown; ++i)
            text += "\n" + check.findings[i].subject + ": " + check.findings[i].text;
        // Exactly 20 findings are listed without the dots; from the 21st on the dots stand for the
        // rest.
        if (check.findings.size() > kFindingsShown) text += "\n…";
    }
    if (!check.head.empty()) text += "\n" + Tr(kHead, lang) + check.head;
    Say(model, text, cj::MenuCheckContest);
}

void MarkUnexplainedRows(MainWindowModel& model) {
    if (!model.contest.folder) return;
    const contest::JournalCheck check =
        contest::CheckContestJournal(model.contest.folder->path, model.LanguageIndex);
    // A finding names the flight file or its sidecar (the file's name with ".json").
    std::map<std::string, std::vector<std::string>> byFile;
    for (const contest::JournalFinding& finding : check.findings) {
        std::string file = finding.subject;
        // Cuts the five characters of ".json", so "a.csv.json" and "a.csv" gather under one file.
        // The length check leaves a subject that is nothing but ".json" whole.
        if (file.size() > 5 && file.ends_with(".json")) file.resize(file.size() - 5);
        byFile[file].push_back(finding.text);
    }
    for (contest::Row& row : model.contest.rows) {
        // A row without a file goes straight to the end iterator, so a finding with an empty
        // subject cannot stick to it. Rows without findings are assigned an empty list, which
        // clears what an earlier check had left.
        const auto found = row.file.empty() ? byFile.end() : byFile.find(row.file);
        row.unexplained = found == byFile.end() ? std::vector<std::string>() : found->second;
    }
}

void SignOffClick(MainWindowModel& model) {
    if (!ContestOpenForChange(model)) return;
    const Language lang = model.LanguageIndex;
    const auto jury = model.prompts.AskText(Tr(kJuryPrompt, lang), cj::MenuSignOff.Pick(lang), std::string());
    // A cancelled question ends the command, but an empty answer goes on to SignOffResults, which
    // has an outcome of its own for a missing jury.
    if (!jury) return;
    const auto minutesText =
        model.prompts.AskText(Tr(kMinutesPrompt, lang), cj::MenuSignOff.Pick(lang), std::string());
    if (!minutesText) return;
    int minutes = 0;
    // A text of blanks alone counts as empty and leaves minutes at 0.
    if (minutesText->find_first_not_of(' ') != std::string::npos) {
        const std::size_t start = minutesText->find_first_not_of(' ');
        const std::size_t end = minutesText->find_last_not_of(' ') + 1;
        const auto [at, error] =
            std::from_chars(minutesText->data() + start, minutesText->data() + end, minutes);
        // Only the blanks around the number are cut, and it must fill the rest: " 30 " gives 30,
        // while "30 min", "-5" and a value over the limit are refused.
        if (error != std::errc() || at != minutesText->data() + end || minutes < 0 ||
            minutes > contest::kLongestProtestMinutes) {
            Say(model, Tr(kBadMinutes, lang), cj::MenuSignOff);
            return;
        }
    }
    const std::string& folder = model.contest.folder->path;
    switch (contest::SignOffResults(folder, *jury, minutes)) {
    case contest::SignOffOutcome::Done:
        // The head is read after SignOffResults has returned, so the characters shown belong to
        // the journal as it stands then. A head shorter than 12 is shown whole.
        Say(model, Tr(kSignedOff, lang) + contest::JournalHead(folder).substr(0, 12), cj::MenuSignOff);
        return;
    case contest::SignOffOutcome::NoJury:
        Say(model, Tr(kNoJury, lang), cj::MenuSignOff);
        return;
    case contest::SignOffOutcome::BadMinutes:
        Say(model, Tr(kBadMinutes, lang), cj::MenuSignOff);
        return;
    case contest::SignOffOutcome::ReadOnly:
        model.prompts.Error(text::ContestReadOnly.Pick(lang));
        return;
    case contest::SignOffOutcome::LockBroken:
        model.prompts.Error(text::ContestLockBroken.Pick(lang) +
                            contest::PathInFolder(folder, contest::kLockFileName));
        return;
    case contest::SignOffOutcome::CannotWrite:
        model.prompts.Error(contest::JournalCannotWriteText(lang));
        return;
    }
}

void DeskAndOperatorClick(MainWindowModel& model) {
    const Language lang = model.LanguageIndex;
    const contest::JournalActor now = contest::CurrentJournalActor();
    // The placeholder for a missing name is shown as an empty box, so that accepting the box does
    // not store the placeholder as a chosen name.
    const auto shown = [](const std::string& name) {
        return name == contest::kUnnamed ? std::string() : name;
    };
    const auto desk =
        model.prompts.AskText(Tr(kDeskPrompt, lang), cj::MenuDeskOperator.Pick(lang), shown(now.desk));
    if (!desk) return;
    const auto operatorName = model.prompts.AskText(Tr(kOperatorPrompt, lang),
                                                    cj::MenuDeskOperator.Pick(lang), shown(now.operatorName));
    if (!operatorName) return;
    // Written only once both questions are answered: cancelling the second keeps the old pair.
    model.store.WriteString(files::setting::kJournalDesk, *desk);
    model.store.WriteString(files::setting::kJournalOperator, *operatorName);
    // The store serves the next start; this makes the names count at once.
    contest::SetJournalActor({*desk, *operatorName});
}

void ApplyStoredJournalActor(MainWindowModel& model) {
    const contest::JournalActor fromEnvironment = contest::CurrentJournalActor();
    const std::string desk = model.store.ReadString(files::setting::kJournalDesk);
    const std::string operatorName = model.store.ReadString(files::setting::kJournalOperator);
    // Each name falls back by itself: a stored desk without a stored operator is joined with the
    // operator already set. A name the judge emptied is stored empty and so falls back as well.
    contest::SetJournalActor({desk.empty() ? fromEnvironment.desk : desk,
                              operatorName.empty() ? fromEnvironment.operatorName : operatorName});
}

} // namespace alt::ui
