// altimetr-cli contest new / contest rules: a contest folder made and its classes and teams set from the
// command line, with the checks of the window's classes dialog.
#include <ostream>

#include "app/cli.h"
#include "app/judge_reason.h"
#include "app/terminal_text.h"
#include "commands/setup_problem_texts.h"
#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/contest_rules.h"
#include "contest/small_file.h"
#include "core/json.h"
#include "core/texts.h"
#include "core/utf8.h"

namespace alt::cli {
namespace {

// Declared ahead because kContest stores this function's address while the function itself passes
// kContest to UsageError.
int RunContest(Args& args, std::ostream& out, std::ostream& err);

const Command kContest{
    "contest", "contest new DIR --name NAME | contest rules DIR --from RULES.json",
    "new: makes the contest folder DIR (when it is missing) and its contest.json with the contest's\n"
    "name, as the window's New contest does; a folder that holds a contest already is renamed, keeping\n"
    "its classes, rules and round.\n"
    "rules: sets the contest's classes, teams and days from RULES.json, an object with the members\n"
    "\"classes\", \"teams\" and \"days\" as contest.json holds them, e.g.\n"
    "  {\"classes\": [{\"id\": \"S1B\", \"rule\": \"best\"},\n"
    "               {\"id\": \"F1\", \"rule\": \"drop\", \"drop\": 1, \"flyoff\": [13]}],\n"
    "   \"teams\": {\"size\": 3}, \"days\": {\"1\": [1, 2, 3, 4, 5, 6], \"2\": [7, 8, 9, 10, 11, 12]}}\n"
    "They are checked as the classes dialog checks them: any problem (an unknown rule, a count out of\n"
    "range, a fly-off round that is also a day's round, ...) is printed with the file and the class, and\n"
    "nothing is written. The other keys of contest.json stay as they are.\n\n"
    "Exit status 2 for bad usage, 1 when the folder or the rules are refused.",
    RunContest};
// Stands after kContest because objects in one source file are initialised in the order they are
// written, and the registrar takes the command in its constructor.
const Registrar kRegisterContest(kContest);

// Counted in bytes, not letters: 100 two-byte letters just fit, and 101 make 202 bytes and are
// refused.
constexpr std::size_t kLongestName = 200;

const TextPair kBadName{TextId::CliContestSetupBadName};
const TextPair kCreated{TextId::CliContestSetupCreated};
const TextPair kRulesSaved{TextId::CliContestSetupRulesSaved};
const TextPair kRulesRefused{TextId::CliContestSetupRulesRefused};
const TextPair kRulesUnreadable{TextId::CliContestSetupRulesUnreadable};
const TextPair kNotOurs{TextId::CliContestSetupNotOurs};
const TextPair kNoContest{TextId::CliContestSetupNoContest};

// Accepts a name that is not empty, within the byte limit, valid UTF-8 and without control
// characters (below 0x20, or 0x7f). A line break or a tab is therefore refused.
bool NameFits(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || !IsValidUtf8(name)) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

int NewContest(const std::string& folder, const std::optional<std::string>& name, Language language,
               std::ostream& err) {
    // A missing name and an unfit one end in the same usage error, before CreateContest is called.
    if (!name || !NameFits(*name)) return UsageError(kContest, Tr(kBadName, language), err);
    switch (contest::CreateContest(folder, *name)) {
    case contest::CreateOutcome::Created:
        err << Tr(kCreated, language)
            << TerminalSafeField(contest::PathInFolder(folder, contest::kContestFileName)) << "\n";
        return kExitOk;
    case contest::CreateOutcome::ReadOnly:
        err << Tr(text::ContestReadOnly, language) << "\n";
        return kExitFailure;
    case contest::CreateOutcome::CannotWrite:
        err << Tr(text::CannotWriteFile, language) << TerminalSafeField(folder) << "\n";
        return kExitFailure;
    }
    // Reached only by a value that none of the cases lists; it counts as a failure.
    return kExitFailure;
}

// Works in a fixed order: the contest must exist, the rules file must parse to an object, the
// rules must have no problems, and only then is contest.json changed. A refusal at an earlier step
// leaves the contest as it was.
int SetRules(const std::string& folder, const std::string& from, Language language, std::ostream& err) {
    const std::string path = contest::PathInFolder(folder, contest::kContestFileName);
    // Only the presence of a readable contest file matters here; its content is not used, since
    // the update below is given the file's JSON itself.
    if (!contest::ReadContestFile(folder)) {
        err << Tr(kNoContest, language) << TerminalSafeField(folder) << "\n";
        return kExitFailure;
    }
    // A file that cannot be read, text that is not JSON and JSON that is not an object all end in
    // the one message below. The parser is not called when there is no text.
    const auto text = contest::ReadSmallFile(from, contest::kContestFileLimit);
    const auto json = text ? ParseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        err << TerminalSafeField(from) << Tr(kRulesUnreadable, language) << "\n";
        return kExitFailure;
    }
    // Only the members the rules are made of: the file's other keys (a name) are not the rules'.
    Json members = Json::object();
    // A key absent from the rules file stays absent here and is not passed on as a null.
    for (const char* key : {"classes", "teams", "days"})
        if (const Json* value = Member(*json, key)) members[key] = *value;
    const contest::RulesReading reading = contest::ReadContestRules(members);
    // All problems are printed, each with the rules file's name in front, so the user can correct
    // them in one go.
    if (!reading.problems.empty()) {
        err << Tr(kRulesRefused, language) << "\n";
        for (const std::string& problem : commands::RulesProblemTexts(reading.problems, language))
            err << TerminalSafeField(from) << ": " << TerminalSafe(problem) << "\n";
        return kExitFailure;
    }
    // The three members are erased before the new ones are written, so the rules are replaced and
    // not merged. If contest.json held days and RULES.json has none, the old days do not survive
    // beside the new classes. Other keys are not touched.
    const auto outcome = contest::UpdateContestFile(folder, [&](Json& file) {
        file.erase("classes");
        file.erase("teams");
        file.erase("days");
        contest::WriteContestRules(reading.rules, file);
    });
    switch (outcome) {
    case contest::ContestFileOutcome::Done:
        err << Tr(kRulesSaved, language) << TerminalSafeField(path) << "\n";
        return kExitOk;
    case contest::ContestFileOutcome::NotOurs:
        err << Tr(kNotOurs, language) << TerminalSafeField(path) << "\n";
        return kExitFailure;
    case contest::ContestFileOutcome::CannotWrite:
        err << Tr(text::CannotWriteFile, language) << TerminalSafeField(path) << "\n";
        return kExitFailure;
    }
    return kExitFailure;
}

// Takes both options out first, then asks for usage problems and for the remaining words, which
// must be exactly the step and the folder.
int RunContest(Args& args, std::ostream& out, std::ostream& err) {
    (void)out;
    const Language language = args.LanguageIndex();
    const auto name = args.Option("--name");
    const auto from = args.Option("--from");
    if (auto problem = args.UsageProblem()) return UsageError(kContest, *problem, err);
    const auto& rest = args.Rest();
    // The size is tested first, so the first word is read only when it exists.
    if (rest.size() != 2 || (rest[0] != "new" && rest[0] != "rules"))
        return UsageError(kContest, "contest new DIR or contest rules DIR expected", err);
    if (rest[0] == "new") {
        // An option that belongs to the other step is refused and not silently ignored, here and
        // for --name below.
        if (from) return UsageError(kContest, "contest new takes no --from", err);
        return NewContest(rest[1], name, language, err);
    }
    if (name) return UsageError(kContest, "contest rules takes no --name", err);
    if (!from) return UsageError(kContest, "contest rules needs --from RULES.json", err);
    return SetRules(rest[1], *from, language, err);
}

} // namespace
} // namespace alt::cli
