/*
 * Moves the desk between its four pages and words what each one shows, with all state in the
 * caller's DeskScreen. An issue or return click first clears the previous step, then runs the
 * command and lands on its result page or on Problem. A verdict holds the desk until an answer is
 * recorded; after that DeskBack leads to the input page. DeskScreenLines only reads the state, so
 * it can be called again at any time, for instance in another language.
 */
#include "ui/logic/desk_screen.h"

#include "core/flight_context.h"

namespace alt::ui {

namespace desk_text {
const TextPair MenuDesk{TextId::DeskScreenMenuDesk};
const TextPair MenuRegister{TextId::DeskScreenMenuRegister};
const TextPair Competitor{TextId::DeskScreenCompetitor};
const TextPair Round{TextId::DeskScreenRound};
const TextPair Issue{TextId::DeskScreenIssue};
const TextPair TakeBack{TextId::DeskScreenTakeBack};
const TextPair Agree{TextId::DeskScreenAgree};
const TextPair Protest{TextId::DeskScreenProtest};
const TextPair EvidenceSheet{TextId::DeskScreenEvidenceSheet};
const TextPair Back{TextId::DeskScreenBack};
const TextPair WaitingHint{TextId::DeskScreenWaitingHint};
} // namespace desk_text

namespace {

const TextPair kNumberNeeded{TextId::DeskScreenNumberNeeded};
const TextPair kTryAgain{TextId::DeskScreenTryAgain};
const TextPair kAgreed{TextId::DeskScreenAgreed};
const TextPair kProtested{TextId::DeskScreenProtested};
const TextPair kAnswerRefused{TextId::DeskScreenAnswerRefused};
const TextPair kMismatchHeading{TextId::DeskScreenMismatchHeading};
const TextPair kProblemIssue{TextId::DeskScreenProblemIssue};
const TextPair kProblemReturn{TextId::DeskScreenProblemReturn};

// DeskDigits lets five digits through, so 70000 can be typed and has to be refused here; 0 is
// refused too. An issue cannot go on without a number, while a return passes the empty result on.
std::optional<uint32_t> TypedCompetitor(const DeskScreen& screen) {
    int64_t number = 0;
    if (!ParseInteger(screen.competitorText, number) || number < 1 || number > 65535) return std::nullopt;
    return static_cast<uint32_t>(number);
}

// Clears what the last step left but keeps the typed number, the round and the page: the click
// handlers read the number after this call, and each caller sets the page itself.
void Start(DeskScreen& screen) {
    screen.issued.reset();
    screen.returned.reset();
    screen.problem.clear();
    screen.answer.reset();
    screen.answerRefused = false;
}

} // namespace

// The range is checked on the 64-bit number, before the cast, so a huge stored value falls back to
// the default and is not cut to a wrong int. "45" gives 45; "0" gives the default.
int DeskOverdueMinutes(const std::string& stored) {
    int64_t minutes = 0;
    if (!ParseInteger(stored, minutes) || minutes < 1 || minutes > contest::kLongestOverdueMinutes)
        return contest::kDefaultOverdueMinutes;
    return static_cast<int>(minutes);
}

// Five digits are enough for the highest number, 65535; further ones are dropped, so "1234567"
// becomes "12345" and "A-117" becomes "117".
std::string DeskDigits(const std::string& typed) {
    std::string digits;
    for (const char c : typed)
        if (c >= '0' && c <= '9' && digits.size() < 5) digits += c;
    return digits;
}

// Without a usable number the command is not called and `issued` stays empty. A failed issue stays
// in `issued`, but the page is Problem, so it is not announced.
void DeskIssueClick(DeskScreen& screen, commands::DeskLink& link, const std::string& folder) {
    Start(screen);
    const auto competitor = TypedCompetitor(screen);
    if (!competitor) {
        screen.problem = Tr(kNumberNeeded, link.language);
        screen.page = DeskPage::Problem;
        return;
    }
    screen.issued = commands::IssueAltimeter(link, folder, *competitor, screen.round);
    if (screen.issued->outcome != commands::IssueOutcome::Done) {
        screen.problem = commands::IssueText(*screen.issued, link.language);
        screen.page = DeskPage::Problem;
        return;
    }
    screen.page = DeskPage::Announcement;
}

// `returned` is kept even when the return failed: on the Problem page its presence is what tells a
// failed return from a failed issue.
void DeskReturnClick(DeskScreen& screen, commands::DeskLink& link, const std::string& folder) {
    Start(screen);
    // The desk's round is the one the judge expects the flight in.
    screen.returned = commands::TakeBackAltimeter(link, folder, TypedCompetitor(screen), screen.round);
    if (screen.returned->outcome != commands::ReturnOutcome::Done) {
        screen.problem = commands::ReturnProblemText(*screen.returned, link.language);
        screen.page = DeskPage::Problem;
        return;
    }
    screen.page = DeskPage::Verdict;
}

// The check also guarantees that `returned` holds a verdict before it is read. A refused answer
// leaves `answer` empty, so the desk goes on waiting and the buttons can be tried again; a
// recorded one makes further clicks do nothing.
void DeskAnswerClick(DeskScreen& screen, const std::string& folder, commands::VerdictAnswer answer) {
    if (!DeskAwaitsAnswer(screen)) return;
    screen.answerRefused = !commands::RecordVerdictAnswer(folder, screen.returned->verdict, answer);
    if (!screen.answerRefused) screen.answer = answer;
}

void DeskBack(DeskScreen& screen) {
    if (DeskAwaitsAnswer(screen)) return; // the competitor answers first
    // Must be worked out before Start, which clears `issued`. When the issue names 118 as next,
    // the field comes back holding "118"; after a verdict or a problem it comes back empty.
    const bool issued = screen.page == DeskPage::Announcement && screen.issued;
    screen.competitorText = issued && screen.issued->nextCompetitor
                                ? std::to_string(*screen.issued->nextCompetitor)
                                : std::string();
    Start(screen);
    screen.page = DeskPage::Input;
}

bool DeskAwaitsAnswer(const DeskScreen& screen) {
    return screen.page == DeskPage::Verdict && screen.returned && !screen.answer;
}

DeskLines DeskScreenLines(const DeskScreen& screen, Language language) {
    DeskLines lines;
    switch (screen.page) {
    case DeskPage::Input:
        lines.small.push_back(Tr(desk_text::WaitingHint, language));
        break;
    case DeskPage::Announcement:
        // `issued` is read unchecked: DeskIssueClick sets this page only after filling it. The
        // Verdict page relies on `returned` in the same way.
        lines.big.push_back(commands::IssueText(*screen.issued, language));
        if (const std::string next = commands::NextCompetitorText(*screen.issued, language); !next.empty())
            lines.small.push_back(next);
        break;
    case DeskPage::Verdict: {
        lines.big = commands::VerdictLines(screen.returned->verdict, language);
        const std::vector<std::string> mismatches = commands::MismatchTexts(*screen.returned, language);
        if (!mismatches.empty()) {
            lines.small.push_back(Tr(kMismatchHeading, language));
            lines.small.insert(lines.small.end(), mismatches.begin(), mismatches.end());
        }
        if (screen.answer)
            lines.small.push_back(
                Tr(*screen.answer == commands::VerdictAnswer::Agree ? kAgreed : kProtested, language));
        // Does not appear together with the recorded answer's line, since recording an answer also
        // clears answerRefused.
        if (screen.answerRefused) lines.small.push_back(Tr(kAnswerRefused, language));
        break;
    }
    case DeskPage::Problem:
        lines.big.push_back(Tr(screen.returned ? kProblemReturn : kProblemIssue, language));
        lines.small.push_back(screen.problem);
        lines.small.push_back(Tr(kTryAgain, language));
        break;
    }
    return lines;
}

} // namespace alt::ui
