// altimetr-cli penalty add / remove and bonus add / remove: the judge's penalties on a flight or a
// competitor, and bonus points on a competitor's total, kept in the contest folder's penalties.json.
#include <charconv>
#include <ostream>

#include "app/cli.h"
#include "app/judge_reason.h"
#include "app/terminal_text.h"
#include "commands/setup_problem_texts.h"
#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/penalties.h"
#include "core/flight_context.h"
#include "core/texts.h"
#include "platform/file_system.h"

namespace alt::cli {
namespace {

// Two commands work here the same way: read the options, refuse bad usage, then pass one change to
// contest::AddPenalty or contest::RemovePenalties and let Report turn the outcome into a message
// on err and an exit status. A bonus is stored as a contest::Penalty of kind Bonus, so both
// commands share Amount, Competitor, Action and Report. The checks run before the contest call, so
// a command refused for its usage changes nothing in the folder. The commands announce themselves
// through the Registrar objects, and each run keeps its data in local variables.
int RunPenalty(Args& args, std::ostream& out, std::ostream& err);
// Declared ahead because kBonus names it as its handler, while its body in turn passes kBonus to
// UsageError.
int RunBonus(Args& args, std::ostream& out, std::ostream& err);

const Command kPenalty{
    "penalty",
    "penalty add|remove DIR (--file FILE | --competitor N) [--kind metres|percent|points|zero --amount X] "
    "--reason TEXT",
    "add: a penalty of the judge, kept in DIR/penalties.json (written whole under the folder's lock).\n"
    "On a flight (--file, its name in DIR as `table` lists it): --kind metres or points takes X off the\n"
    "flight's value (never below 0), percent takes X per cent of it off (0 to 100), zero makes the\n"
    "flight count 0 while it stays listed (no --amount). On a competitor (--competitor N): --kind points\n"
    "takes X points off the total. X is at least 0, at most 100000. In a target class a penalty adds to\n"
    "the distance instead (lower is better there): metres or points add X, percent adds X per cent of\n"
    "the round's target (X itself in a class measured in per cent), zero counts the flight as 0 m.\n"
    "remove: withdraws every penalty on the flight or the competitor's total, with the reason.\n"
    "Withdrawn penalties stay in the file's \"withdrawn\" list with their reason and time. Every sheet,\n"
    "page, CSV and JSON shows them beside the value they change; in JSON a row and a standing have\n"
    "\"penalties\": [{\"kind\", \"amount\", \"reason\", \"round\"}] (round null for the competitor's own).\n"
    "A penalties.json that cannot be read whole is named with its fault, counts nothing, and is never\n"
    "written over.\n\n"
    "Exit status 2 for bad usage, 1 when the folder cannot take it or there is nothing to remove.",
    RunPenalty};
// Has to stay below kPenalty: objects at namespace scope in one source file are initialised in the
// order they are defined, so the command is complete when the registrar receives it.
const Registrar kRegisterPenalty(kPenalty);

const Command kBonus{
    "bonus", "bonus add|remove DIR --competitor N [--points X] --reason TEXT",
    "add: X points (0 to 100000) added to competitor N's total (the static judges' points), kept in\n"
    "DIR/penalties.json beside the penalties (see `penalty`); a target class takes them off its distance.\n"
    "remove: withdraws the competitor's bonuses, with the reason.\n\n"
    "Exit status 2 for bad usage, 1 when the folder cannot take it or there is nothing to remove.",
    RunBonus};
const Registrar kRegisterBonus(kBonus);

// These hold only text ids. Tr picks the wording when a message is printed, because the language
// is known only once the arguments are there.
const TextPair kBadCompetitor{TextId::CliPenaltyBadCompetitor};
const TextPair kBadAmount{TextId::CliPenaltyBadAmount};
const TextPair kBadKind{TextId::CliPenaltyBadKind};
const TextPair kOneTarget{TextId::CliPenaltyOneTarget};
const TextPair kNoFlight{TextId::CliPenaltyNoFlight};
const TextPair kAdded{TextId::CliPenaltyAdded};
const TextPair kRemoved{TextId::CliPenaltyRemoved};
const TextPair kNotFound{TextId::CliPenaltyNotFound};
const TextPair kNotWritten{TextId::CliPenaltyNotWritten};
const TextPair kTooMany{TextId::CliPenaltyTooMany};

// Reads an amount from 0 to kLargestPenalty, or gives nothing. from_chars ignores the locale and
// skips no leading blanks, so the decimal sign is a point: "12.5" gives 12.5, while "12,5" stops
// at the comma and is refused.
std::optional<double> Amount(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: for "12.5m" the parse succeeds but end points at the
    // m, so the text is refused. A number too large for a double, such as "1e999", comes back with
    // an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Written as "not inside the range" because from_chars also accepts "nan", and each comparison
    // with NaN is false. Testing for value < 0 or value > limit would let it through.
    if (!(value >= 0 && value <= contest::kLargestPenalty)) return std::nullopt;
    return value;
}

// Gives each outcome its message and exit status for both commands; command decides whose usage a
// BadValue prints. seen is used only for Damaged, where it tells what could not be read in the
// file.
int Report(contest::PenaltyOutcome outcome, const std::string& folder, const contest::Penalties& seen,
           const Command& command, Language language, std::ostream& err) {
    const std::string file = contest::PathInFolder(folder, contest::kPenaltiesFileName);
    switch (outcome) {
    case contest::PenaltyOutcome::Added:
    case contest::PenaltyOutcome::Removed:
        err << Tr(outcome == contest::PenaltyOutcome::Added ? kAdded : kRemoved, language)
            << TerminalSafeField(file) << "\n";
        return kExitOk;
    case contest::PenaltyOutcome::NotFound:
        err << Tr(kNotFound, language) << "\n";
        return kExitFailure;
    case contest::PenaltyOutcome::BadValue:
        return UsageError(command, Tr(kBadAmount, language), err);
    case contest::PenaltyOutcome::NotAFolder:
        err << Tr(text::ContestNotAFolder, language) << TerminalSafeField(folder) << "\n";
        return kExitFailure;
    case contest::PenaltyOutcome::ReadOnly:
        err << Tr(text::ContestReadOnly, language) << "\n";
        return kExitFailure;
    case contest::PenaltyOutcome::Damaged:
        err << TerminalSafe(commands::PenaltiesProblemText(seen, language)) << "\n"
            << Tr(kNotWritten, language) << TerminalSafeField(file) << "\n";
        return kExitFailure;
    case contest::PenaltyOutcome::LockBroken:
        err << Tr(text::ContestLockBroken, language)
            << TerminalSafeField(contest::PathInFolder(folder, contest::kLockFileName)) << "\n";
        return kExitFailure;
    case contest::PenaltyOutcome::TooMany:
        err << Tr(kTooMany, language) << "\n";
        return kExitFailure;
    case contest::PenaltyOutcome::CannotWrite:
        err << Tr(text::CannotWriteFile, language) << TerminalSafeField(file) << "\n";
        return kExitFailure;
    }
    // Reached only if outcome holds a value the switch does not list. Such a value then counts as
    // a failure, not as success.
    return kExitFailure;
}

// "add DIR" or "remove DIR": the folder, and whether it is a removal; nothing on bad usage.
std::optional<std::pair<std::string, bool>> Action(const Args& args) {
    const auto& rest = args.Rest();
    // The size is tested first, so rest[0] is read only when there are two words. "remove DIR"
    // gives {DIR, true} and "add DIR" gives {DIR, false}.
    if (rest.size() != 2 || (rest[0] != "add" && rest[0] != "remove")) return std::nullopt;
    return std::make_pair(rest[1], rest[0] == "remove");
}

// Takes the option as it came, so an absent --competitor and a bad number both end as nothing and
// the callers need one test. 0 is a valid number.
std::optional<uint32_t> Competitor(const std::optional<std::string>& text) {
    int64_t number = 0;
    // The range is checked on the 64-bit value before the cast; otherwise -1 would turn into
    // 4294967295.
    if (!text || !ParseInteger(*text, number) || number < 0 || number > contest::kLargestNumber)
        return std::nullopt;
    return static_cast<uint32_t>(number);
}

int RunPenalty(Args& args, std::ostream& out, std::ostream& err) {
    (void)out;
    const Language language = args.LanguageIndex();
    const auto fileText = args.Option("--file");
    const auto competitorText = args.Option("--competitor");
    const auto kindText = args.Option("--kind");
    const auto amountText = args.Option("--amount");
    const auto reason = args.Option("--reason");
    if (auto problem = args.UsageProblem()) return UsageError(kPenalty, *problem, err);
    const auto action = Action(args);
    if (!action) return UsageError(kPenalty, "penalty add DIR or penalty remove DIR expected", err);
    const auto& [folder, remove] = *action;
    // Equal means both options were given or neither was. Exactly one must name what the penalty
    // falls on.
    if (fileText.has_value() == competitorText.has_value())
        return UsageError(kPenalty, Tr(kOneTarget, language), err);
    // Below, reason is dereferenced without a further test, so this check has to stop a missing
    // one.
    if (auto problem = ReasonProblem(reason, language)) return UsageError(kPenalty, *problem, err);
    contest::Penalty penalty;
    if (fileText) {
        // A name of the folder, never a path: it only finds the flight's row.
        const bool plain = !fileText->empty() && fileText->find_first_of("/\\") == std::string::npos &&
                           contest::HasFlightExtension(*fileText);
        // A name that is not plain is never looked up on disk and ends in the same message as a
        // flight that is not there. This holds for remove as well as add.
        const auto status =
            plain ? platform::StatusOf(contest::PathInFolder(folder, *fileText)) : std::nullopt;
        // The status is tested before it is dereferenced; a folder with a flight's extension is
        // refused too, since only a regular file counts.
        if (!status || status->kind != platform::FileKind::Regular) {
            err << Tr(kNoFlight, language) << TerminalSafeField(*fileText) << "\n";
            return kExitFailure;
        }
        penalty.file = *fileText;
    } else {
        const auto competitor = Competitor(competitorText);
        if (!competitor) return UsageError(kPenalty, Tr(kBadCompetitor, language), err);
        // Only one of file and competitor is set; the other keeps its default, and both are passed
        // on to the contest call.
        penalty.competitor = *competitor;
    }
    contest::Penalties seen;
    if (remove) {
        if (kindText || amountText)
            return UsageError(kPenalty, "penalty remove takes no --kind or --amount", err);
        // The false asks for penalties, where RunBonus passes true for bonuses. seen goes to
        // Report by reference, so the order in which the arguments are evaluated does not matter:
        // Report's body starts after RemovePenalties has returned.
        return Report(contest::RemovePenalties(folder, penalty.file, penalty.competitor, false, *reason,
                                               contest::ReadTimeNow(), &seen),
                      folder, seen, kPenalty, language, err);
    }
    const auto kind = kindText ? contest::PenaltyKindOfName(*kindText) : std::nullopt;
    // A competitor's total takes points only, so "--competitor 7 --kind percent" is refused while
    // the same kind on a flight passes. Bonus is a known kind but is entered through the bonus
    // command. An absent or unknown kind is caught first, which keeps *kind valid in the later
    // tests.
    if (!kind || *kind == contest::PenaltyKind::Bonus || (!fileText && *kind != contest::PenaltyKind::Points))
        return UsageError(kPenalty, Tr(kBadKind, language), err);
    penalty.kind = *kind;
    // Zero has no size: penalty.amount keeps its default, and an --amount given with it is refused
    // instead of being ignored.
    if (*kind == contest::PenaltyKind::Zero) {
        if (amountText) return UsageError(kPenalty, "--kind zero takes no --amount", err);
    } else {
        // A missing --amount and one that Amount refuses get the same message.
        const auto amount = amountText ? Amount(*amountText) : std::nullopt;
        if (!amount) return UsageError(kPenalty, Tr(kBadAmount, language), err);
        penalty.amount = *amount;
    }
    penalty.reason = *reason;
    penalty.enteredAt = contest::ReadTimeNow();
    return Report(contest::AddPenalty(folder, penalty, &seen), folder, seen, kPenalty, language, err);
}

// Follows RunPenalty without the choice of target and kind: a bonus is always on a competitor, so
// --competitor is required for both add and remove.
int RunBonus(Args& args, std::ostream& out, std::ostream& err) {
    (void)out;
    const Language language = args.LanguageIndex();
    const auto competitorText = args.Option("--competitor");
    const auto pointsText = args.Option("--points");
    const auto reason = args.Option("--reason");
    if (auto problem = args.UsageProblem()) return UsageError(kBonus, *problem, err);
    const auto action = Action(args);
    if (!action) return UsageError(kBonus, "bonus add DIR or bonus remove DIR expected", err);
    const auto& [folder, remove] = *action;
    const auto competitor = Competitor(competitorText);
    if (!competitor) return UsageError(kBonus, Tr(kBadCompetitor, language), err);
    if (auto problem = ReasonProblem(reason, language)) return UsageError(kBonus, *problem, err);
    contest::Penalties seen;
    if (remove) {
        if (pointsText) return UsageError(kBonus, "bonus remove takes no --points", err);
        // The true limits the removal to bonuses, so the competitor's penalties are not what this
        // asks to withdraw.
        return Report(
            contest::RemovePenalties(folder, "", *competitor, true, *reason, contest::ReadTimeNow(), &seen),
            folder, seen, kBonus, language, err);
    }
    const auto points = pointsText ? Amount(*pointsText) : std::nullopt;
    if (!points) return UsageError(kBonus, Tr(kBadAmount, language), err);
    contest::Penalty bonus;
    bonus.competitor = *competitor;
    // The kind alone marks this as a bonus. The amount stays positive, as Amount accepts no value
    // below 0.
    bonus.kind = contest::PenaltyKind::Bonus;
    bonus.amount = *points;
    bonus.reason = *reason;
    bonus.enteredAt = contest::ReadTimeNow();
    return Report(contest::AddPenalty(folder, bonus, &seen), folder, seen, kBonus, language, err);
}

} // namespace
} // namespace alt::cli
