#pragma once
// The window's desk ("Stanowisko" / "Desk") without a toolkit: the competitor's number as a barcode reader
// or the judge types it, the round, and what the big-type screen shows after each step: the issue's
// announcement, the verdict with its two answers, or what went wrong. The dialog mirrors it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/desk.h"
#include "core/language.h"
#include "core/texts.h"

namespace alt::ui {

enum class DeskPage {
    Input,        // waiting for a number and a step
    Announcement, // the issue done: "Altimetr 2345 → zawodnik 117 ..., runda 2"
    Verdict,      // the return done: the competitor's verdict and the two answers
    Problem,      // a step that was not done: why, and that it can be tried again
};

struct DeskScreen {
    DeskPage page = DeskPage::Input;
    std::string competitorText; // the number field
    int round = 1;
    std::optional<commands::IssueResult> issued;
    std::optional<commands::ReturnResult> returned;
    std::string problem;                           // Problem: in the language of the step
    std::optional<commands::VerdictAnswer> answer; // the competitor's answer, once recorded
    bool answerRefused = false;                    // the journal refused the answer
};

// Seconds the announcement, or the verdict once answered, stays before the desk comes back.
inline constexpr int kDeskBackSeconds = 6;

// What the number field keeps of typed text: its digits (a barcode reader may send a prefix or a blank).
std::string DeskDigits(const std::string& typed);

// The Issue button, and Enter in the number field.
void DeskIssueClick(DeskScreen& screen, commands::DeskLink& link, const std::string& folder);
// The Take back button: the typed number, when there is one, names whose issue is checked; the desk's
// round is checked against the issue's.
void DeskReturnClick(DeskScreen& screen, commands::DeskLink& link, const std::string& folder);
// "Zgoda" / "Protest" on the verdict screen.
void DeskAnswerClick(DeskScreen& screen, const std::string& folder, commands::VerdictAnswer answer);
// The timer or a key: back to the number field (holding the next number after an issue).
void DeskBack(DeskScreen& screen);

// What the screen shows now, in `language`: the big lines and the smaller ones under them.
struct DeskLines {
    std::vector<std::string> big;
    std::vector<std::string> small;
};
DeskLines DeskScreenLines(const DeskScreen& screen, Language language);
// True while the verdict waits for the competitor's answer.
bool DeskAwaitsAnswer(const DeskScreen& screen);

// The register's overdue limit from its stored setting: 1 to 1440 minutes, else the default 30.
int DeskOverdueMinutes(const std::string& stored);

namespace desk_text {
extern const TextPair MenuDesk;      // "Stanowisko" / "Desk"
extern const TextPair MenuRegister;  // "Rejestr altimetrów" / "Altimeter register"
extern const TextPair Competitor;    // the number field's label
extern const TextPair Round;         // the round's label
extern const TextPair Issue;         // "Wydaj" / "Issue"
extern const TextPair TakeBack;      // "Przyjmij" / "Take back"
extern const TextPair Agree;         // "Zgoda" / "Agree"
extern const TextPair Protest;       // "Protest"
extern const TextPair EvidenceSheet; // the verdict's print button
extern const TextPair Back;          // back to the desk
extern const TextPair WaitingHint;   // the input page's line
} // namespace desk_text

} // namespace alt::ui
