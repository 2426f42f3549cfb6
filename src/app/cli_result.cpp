// altimetr-cli result add / remove: a result the judge enters without a flight file, into the contest
// folder, corrects by entering it again, or withdraws.
#include <charconv>
#include <ostream>

#include "app/cli.h"
#include "app/judge_reason.h"
#include "app/terminal_text.h"
#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/manual_results.h"
#include "core/flight_context.h"
#include "core/format.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Enters, corrects or withdraws a competitor's result for one round without a flight file.
// RunResult checks the options first, then makes a single call to contest::AddManualResult or
// contest::RemoveManualResult, and a switch turns the outcome into a message on err and an exit
// status. The contest call also fills two local objects: earlier, the result that was replaced or
// withdrawn, and seen, which describes what could not be read. Correcting a result is the same add
// command, told apart only by the outcome Replaced.
int RunResult(Args& args, std::ostream& out, std::ostream& err);

const Command kResult{
    "result", "result add|remove DIR --competitor N --round R [--value M] --reason TEXT",
    "add (with --value): enters a result without a flight file (a failed altimeter, a jury's decision)\n"
    "into the contest folder DIR: competitor N (0 to 999999), round R (1 to 9999), M metres (a decimal\n"
    "point), and the reason (at most 1000 bytes, one line). It is kept in DIR/manual-results.json,\n"
    "written whole under the folder's lock, so two programs adding at once lose nothing. `table` lists it\n"
    "with the status manual; it counts like a valid flight read at the time it was entered (a later read\n"
    "of the same competitor and round replaces it, and it replaces earlier ones). A manual result the\n"
    "competitor already has in the round is replaced, and the command says so with the value it had:\n"
    "that is how a result is corrected.\n"
    "remove: withdraws the competitor's manual result in round R, with the reason.\n"
    "A replaced or withdrawn result stays in the file's \"withdrawn\" list with its reason and time.\n\n"
    "The file is rewritten only when every entry in it could be read: an entry that cannot (a bad\n"
    "time, a round or number out of range, a value past 100000 m, a number written as text), or a file\n"
    "that cannot be read at all, refuses the change, naming the file and each entry with its key; the\n"
    "file stays as it is, and table, publish and serve say which results could not be read.\n\n"
    "Exit status 2 for bad usage, 1 when the folder cannot take it or there is no such result to remove.",
    RunResult};
// Initialised after kResult because it comes later in the same source file; moving it above would
// hand over a command not yet built.
const Registrar kRegisterResult(kResult);

const TextPair kBadCompetitor{TextId::CliResultBadCompetitor};
const TextPair kBadRound{TextId::CliResultBadRound};
const TextPair kBadValue{TextId::CliResultBadValue};
const TextPair kNeeded{TextId::CliResultNeeded};
const TextPair kNotWritten{TextId::CliResultNotWritten};
const TextPair kTooMany{TextId::CliResultTooMany};
const TextPair kAdded{TextId::CliResultAdded};
const TextPair kCompetitorWord{TextId::CliResultCompetitorWord};
const TextPair kRoundWord{TextId::CliResultRoundWord};
const TextPair kReplaced{TextId::CliResultReplaced};
const TextPair kRemoved{TextId::CliResultRemoved};
const TextPair kNotFound{TextId::CliResultNotFound};
const TextPair kNothingChanged{TextId::CliResultNothingChanged};

// "competitor 7, round 2"
std::string Whose(uint32_t competitor, int round, Language language) {
    return Tr(kCompetitorWord, language) + std::to_string(competitor) + Tr(kRoundWord, language) +
           std::to_string(round);
}

// Reads a value in metres, with a sign allowed: "-12.5" is accepted as long as it stays within
// kLargestManualValue on either side of 0.
std::optional<double> Metres(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the number refuses the whole value, so "312.4 m" and "312,4" give
    // nothing where "312.4" gives 312.4.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Phrased as a negated range so that "nan", which from_chars can parse, is refused: it fails
    // both comparisons.
    if (!(value >= -contest::kLargestManualValue && value <= contest::kLargestManualValue))
        return std::nullopt;
    return value;
}

int RunResult(Args& args, std::ostream& out, std::ostream& err) {
    const Language language = args.LanguageIndex();
    const auto competitorText = args.Option("--competitor");
    const auto roundText = args.Option("--round");
    const auto valueText = args.Option("--value");
    const auto reason = args.Option("--reason");
    if (auto problem = args.UsageProblem()) return UsageError(kResult, *problem, err);
    const auto& rest = args.Rest();
    // The size is tested first, so rest[0] is not read when no words were given. remove stays
    // false on bad usage, and the next test then refuses the command.
    const bool remove = rest.size() == 2 && rest[0] == "remove";
    if (rest.size() != 2 || (rest[0] != "add" && !remove))
        return UsageError(kResult, "result add DIR or result remove DIR expected", err);
    const std::string& folder = rest[1];
    // --value is needed only for add; a removal finds its result by competitor and round alone.
    if (!competitorText || !roundText || (!remove && !valueText))
        return UsageError(kResult, Tr(kNeeded, language), err);
    if (remove && valueText) return UsageError(kResult, "result remove takes no --value", err);
    // Must come before the contest calls, which dereference reason without testing it.
    if (auto problem = ReasonProblem(reason, language)) return UsageError(kResult, *problem, err);
    int64_t competitor = 0, round = 0;
    // Checked as a 64-bit number before the casts below, so a negative or oversized number cannot
    // wrap into another competitor's. 0 is a valid competitor, whereas rounds start at 1.
    if (!ParseInteger(*competitorText, competitor) || competitor < 0 || competitor > contest::kLargestNumber)
        return UsageError(kResult, Tr(kBadCompetitor, language), err);
    if (!ParseInteger(*roundText, round) || round < 1 || round > contest::kLargestRound)
        return UsageError(kResult, Tr(kBadRound, language), err);
    const auto number = static_cast<uint32_t>(competitor);
    const int roundNumber = static_cast<int>(round);
    const std::string file = contest::PathInFolder(folder, contest::kManualResultsFileName);
    const std::string whose = Whose(number, roundNumber, language);

    contest::ManualResult earlier;
    contest::ManualResults seen;
    // A starting value only: both branches set outcome before the switch reads it, or return.
    contest::ManualOutcome outcome = contest::ManualOutcome::BadValue;
    if (remove) {
        // earlier receives the withdrawn result, whose value the message below prints.
        outcome = contest::RemoveManualResult(folder, number, roundNumber, *reason, contest::ReadTimeNow(),
                                              &earlier, &seen);
    } else {
        const auto value = Metres(*valueText);
        if (!value) return UsageError(kResult, Tr(kBadValue, language), err);
        // The fields are filled by position (competitor, round, value, reason, time), so this line
        // depends on their order in ManualResult.
        const contest::ManualResult result{number, roundNumber, *value, *reason, contest::ReadTimeNow()};
        outcome = contest::AddManualResult(folder, result, &earlier, &seen);
    }
    (void)out;
    switch (outcome) {
    case contest::ManualOutcome::Added:
        err << Tr(kAdded, language) << TerminalSafeField(file) << "\n";
        return kExitOk;
    case contest::ManualOutcome::Replaced:
    // Both outcomes took an earlier result out of use, so both name it with its old value:
    // competitor 7, round 2 and 312.4 print as "competitor 7, round 2: 312.4 m)" after the opening
    // text. The closing bracket is printed here but not opened here, so this line and the two
    // texts have to be changed together.
    case contest::ManualOutcome::Removed:
        err << Tr(outcome == contest::ManualOutcome::Replaced ? kReplaced : kRemoved, language) << whose
            << ": " << FormatOneDecimal(earlier.valueM) << " m): " << TerminalSafeField(file) << "\n";
        return kExitOk;
    // Whose result was looked for is named, so a mistyped number or round shows up in the message.
    case contest::ManualOutcome::NotFound:
        err << Tr(kNotFound, language) << whose << Tr(kNothingChanged, language) << "\n";
        return kExitFailure;
    case contest::ManualOutcome::NotAFolder:
        err << Tr(text::ContestNotAFolder, language) << TerminalSafeField(folder) << "\n";
        return kExitFailure;
    case contest::ManualOutcome::ReadOnly:
        err << Tr(text::ContestReadOnly, language) << "\n";
        return kExitFailure;
    // A value the contest code refuses counts as bad usage, just like one that Metres refuses.
    case contest::ManualOutcome::BadValue:
        return UsageError(kResult, Tr(kBadValue, language), err);
    // These two share one answer: seen supplies the description of the problem, and a second line
    // names the file that was not written.
    case contest::ManualOutcome::NotOurs:
    case contest::ManualOutcome::Damaged:
        // Named with what could not be read; nothing is written over it.
        err << TerminalSafe(contest::ManualResultsProblemText(seen, language)) << "\n"
            << Tr(kNotWritten, language) << TerminalSafeField(file) << "\n";
        return kExitFailure;
    case contest::ManualOutcome::LockBroken:
        err << Tr(text::ContestLockBroken, language)
            << TerminalSafeField(contest::PathInFolder(folder, contest::kLockFileName)) << "\n";
        return kExitFailure;
    case contest::ManualOutcome::TooMany:
        err << Tr(kTooMany, language) << "\n";
        return kExitFailure;
    case contest::ManualOutcome::CannotWrite:
        err << Tr(text::CannotWriteFile, language) << TerminalSafeField(file) << "\n";
        return kExitFailure;
    }
    // A fallback for a value outside the listed outcomes; it reports failure so that an unknown
    // outcome never looks like a stored result.
    return kExitFailure;
}

} // namespace
} // namespace alt::cli
