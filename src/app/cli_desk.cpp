// altimetr-cli desk: the judges' desk from a script or a kiosk. "desk issue" writes the competitor's number
// into the plugged-in altimeter and records the issue; "desk return" reads the flight into the contest,
// checks it against the issue and prints the verdict; "desk answer" records the competitor's answer.
#include <ostream>

#include "app/cli.h"
#include "app/cli_device_options.h"
#include "app/interrupt_catcher.h"
#include "app/terminal_text.h"
#include "commands/desk.h"
#include "contest/contest_file.h"
#include "contest/flight_name.h"
#include "core/flight_context.h"
#include "core/json.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Declared ahead because kDesk holds this function's address and the function names kDesk in its
// usage errors.
int RunDesk(Args& args, std::ostream& out, std::ostream& err);

const Command kDesk{
    "desk",
    "desk issue DIR --competitor N [--round R] [--yes] [--json] | desk return DIR [--competitor N] [--round "
    "R] "
    "[--json] | desk answer DIR --competitor N [--round R] agree|protest  [--adapter ...] [--port PATH] "
    "[--log FILE] [--simulator[=PROFILE]]",
    "The judges' desk for the contest folder DIR, in two steps with the altimeter plugged in.\n\n"
    "\"desk issue\" reads the altimeter's identity and settings; when it holds a new measurement that was "
    "not\n"
    "read, it asks to read and keep that flight in DIR first (--yes: without asking; answered no, nothing "
    "is\n"
    "written). It refuses an altimeter other than the one the roster's altimeter column gives the\n"
    "competitor. Then it writes the competitor's number into the altimeter, every other setting as it was,\n"
    "zeroes it as the settings dialog's Save does, reads the settings back to check that they were kept,\n"
    "and records the issue in the journal (serial, model, firmware, competitor, round, desk, operator,\n"
    "time). It prints \"Altimeter 2345 → competitor 117 <name>, round 2\" and the roster's next number.\n\n"
    "\"desk return\" reads the flight as `read --contest` does, into DIR under the round of its issue, and\n"
    "checks it against the open issue of the altimeter (or, with --competitor, of that competitor): the\n"
    "same serial number, the competitor number in the flight equal to the one written, a new measurement\n"
    "recorded, and with --round the round. Each mismatch is said on stderr; the flight is kept either way\n"
    "(marked old when it is the flight read before). Then it prints the verdict: number, name, class,\n"
    "round, the value the class rule counts (with the robust apex, its band) and the status; `evidence`\n"
    "prints the flight's sheet. A read cut short keeps nothing and the issue stays open: try again.\n\n"
    "\"desk answer\" records the competitor's answer to the verdict of their latest return.\n\n"
    "Exit status 0 when the step was done and every check held, 1 when it was done with a mismatch said\n"
    "or could not be done (nothing recorded), 2 for a usage error.\n\n"
    "  --competitor N the competitor's number, 1 to 65535\n"
    "  --round R      the round, 1 to 99 (issue: the contest's round when not given)\n"
    "  --yes          issue: read an unread flight first without asking\n"
    "  --json         issue: {\"serial\", \"model\", \"firmware\", \"competitor\", \"name\", \"round\",\n"
    "                 \"kept_flight\", \"next\"}; return: {\"competitor\", \"name\", \"class\", \"round\",\n"
    "                 \"serial\", \"file\", \"value_m\", \"band_m\", \"status\", \"checks\": {\"serial\",\n"
    "                 \"competitor\", \"new_measurement\", \"round\"}}\n" ALTIMETR_DEVICE_OPTIONS_HELP,
    RunDesk};
const Registrar kRegisterDesk(kDesk);

const TextPair kMismatch{TextId::CliDeskMismatch};
const TextPair kNoReturn{TextId::CliDeskNoReturn};
const TextPair kAnswerJournal{TextId::CliDeskAnswerJournal};
const TextPair kAnswered{TextId::CliDeskAnswered};

// Returns the problem in words, or nothing when all is well. An option that was not given is no
// problem and leaves `value` empty, which is how the caller tells "not given" from a number.
std::optional<std::string> TakeNumber(Args& args, const char* name, int64_t low, int64_t high,
                                      std::optional<int64_t>& value) {
    const auto text = args.Option(name);
    if (!text) return std::nullopt;
    int64_t number = 0;
    // Text that is no number and a number out of range get the same message: --competitor 70000
    // gives "--competitor takes a whole number from 1 to 65535". Since the test is on 64 bits, the
    // callers can narrow the value afterwards without loss.
    if (!ParseInteger(*text, number) || number < low || number > high)
        return std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
               std::to_string(high);
    value = number;
    return std::nullopt;
}

// A default Json is null, so a missing value keeps its key in the output with null and a script
// finds the same keys each time.
Json OrNull(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

// IssueAltimeter does the work on the altimeter and the records; this function turns its result
// into output and an exit status.
int RunIssue(const std::string& folder, uint32_t competitor, int round, bool json, commands::DeskLink& link,
             std::ostream& out, std::ostream& err) {
    const commands::IssueResult result = commands::IssueAltimeter(link, folder, competitor, round);
    const Language language = link.language;
    // Comes before the outcome is looked at: a flight may have been kept although the issue then
    // failed, and the user must still learn where it went.
    if (!result.keptFlight.empty())
        err << Tr(text::ContestAdded, language) << TerminalSafeField(result.keptFlight) << "\n";
    // Nothing is written to the output stream on this path, so a script that reads JSON gets no
    // object and has to go by the exit status.
    if (result.outcome != commands::IssueOutcome::Done) {
        err << commands::IssueText(result, language) << "\n";
        return kExitFailure;
    }
    if (json) {
        const contest::DeskIssue& i = result.issue;
        // An empty kept flight and a missing next competitor are both written as null, not as an
        // empty string or a left-out key.
        out << DumpJson(Json{{"serial", i.serial},
                             {"model", i.model},
                             {"firmware", i.firmware},
                             {"competitor", i.competitor},
                             {"name", i.name},
                             {"round", i.round},
                             {"kept_flight", result.keptFlight.empty() ? Json() : Json(result.keptFlight)},
                             {"next", result.nextCompetitor ? Json(*result.nextCompetitor) : Json()}})
            << "\n";
        return kExitOk;
    }
    out << TerminalSafeField(commands::IssueText(result, language)) << "\n";
    // An empty text means there is no next competitor to announce, and no blank line is printed
    // for it.
    if (const std::string next = commands::NextCompetitorText(result, language); !next.empty())
        out << next << "\n";
    return kExitOk;
}

// An empty competitor or round means it was not given on the command line; both are handed on as
// they are, and TakeBackAltimeter deals with them.
int RunReturn(const std::string& folder, std::optional<uint32_t> competitor, std::optional<int> round,
              bool json, commands::DeskLink& link, std::ostream& out, std::ostream& err) {
    const commands::ReturnResult result = commands::TakeBackAltimeter(link, folder, competitor, round);
    const Language language = link.language;
    if (result.outcome != commands::ReturnOutcome::Done) {
        err << commands::ReturnProblemText(result, language) << "\n";
        return kExitFailure;
    }
    // Mismatches go to the error stream in both output modes, ahead of the verdict, so the JSON on
    // the output stream stays a single object.
    for (const std::string& line : commands::MismatchTexts(result, language))
        err << Tr(kMismatch, language) << line << "\n";
    const commands::Verdict& v = result.verdict;
    if (json) {
        // The inner braces of "checks" become an object and not an array because each of its
        // elements is a pair that starts with a string. An element of another shape would turn the
        // whole list into an array.
        out << DumpJson(Json{{"competitor", v.competitor},
                             {"name", v.name},
                             {"class", v.className},
                             {"round", v.round},
                             {"serial", v.serial},
                             {"file", v.file},
                             {"value_m", OrNull(v.valueM)},
                             {"band_m", OrNull(v.robustBandM)},
                             {"status", v.status},
                             {"checks",
                              {{"serial", result.checks.serial},
                               {"competitor", result.checks.competitor},
                               {"new_measurement", result.checks.newMeasurement},
                               {"round", result.checks.round}}}})
            << "\n";
    } else {
        out << TerminalSafeField(v.file) << "\n";
        for (const std::string& line : commands::VerdictLines(v, language))
            out << TerminalSafeField(line) << "\n";
    }
    // A verdict that was printed in full can still end in status 1. If, say, the serial number
    // matches but the round does not, the return is done and the caller is told by the status that
    // a check failed.
    return result.checks.AllHeld() ? kExitOk : kExitFailure;
}

// Checks the whole command line before a device session is opened, so a mistyped command never
// reaches the altimeter. The answer step returns before that point and needs no altimeter at all;
// issue and return share the session and the link.
int RunDesk(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const bool yes = args.Flag("--yes") || args.Flag("-y");
    std::optional<int64_t> competitor, round;
    if (auto problem = TakeNumber(args, "--competitor", 1, 65535, competitor))
        return UsageError(kDesk, *problem, err);
    if (auto problem = TakeNumber(args, "--round", contest::kFirstRound, contest::kLastRound, round))
        return UsageError(kDesk, *problem, err);
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kDesk, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kDesk, *problem, err);
    const std::vector<std::string> rest = args.Rest();
    // The test for an empty list comes first, since the comparisons read the first word.
    if (rest.empty() || (rest[0] != "issue" && rest[0] != "return" && rest[0] != "answer"))
        return UsageError(kDesk, "desk needs issue, return or answer", err);
    const std::string& step = rest[0];
    if (rest.size() < 2 || rest[1].empty())
        return UsageError(kDesk, "desk " + step + " needs the contest folder DIR", err);
    const std::string folder = rest[1];
    // "answer DIR agree" has three words, "issue DIR" and "return DIR" two. The exact count is
    // required below, which is also what makes the third word present when the answer step reads
    // it.
    const std::size_t words = step == "answer" ? 3 : 2;
    if (rest.size() != words) return UsageError(kDesk, "unexpected " + rest.back(), err);
    // The cast loses nothing because TakeNumber has already held the number between the first and
    // last round. Empty still means that no round was given.
    const std::optional<int> asked = round ? std::optional<int>(static_cast<int>(*round)) : std::nullopt;
    const Language language = args.LanguageIndex();

    if (step == "answer") {
        if (!competitor) return UsageError(kDesk, "desk answer needs --competitor N", err);
        if (rest[2] != "agree" && rest[2] != "protest")
            return UsageError(kDesk, "the answer is agree or protest", err);
        // The answer is recorded against a verdict already in the folder, so it has to be found
        // first. Without one there is nothing to answer, and the step fails with nothing recorded.
        const auto verdict = commands::LastVerdictOf(folder, static_cast<uint32_t>(*competitor), asked);
        if (!verdict) {
            err << Tr(kNoReturn, language) << "\n";
            return kExitFailure;
        }
        const auto answer =
            rest[2] == "agree" ? commands::VerdictAnswer::Agree : commands::VerdictAnswer::Protest;
        // The confirmation below is printed only after the record succeeded; a failure here ends
        // in status 1.
        if (!commands::RecordVerdictAnswer(folder, *verdict, answer)) {
            err << Tr(kAnswerJournal, language) << "\n";
            return kExitFailure;
        }
        err << Tr(kAnswered, language) << rest[2] << " (" << TerminalSafeField(verdict->file) << ")\n";
        return kExitOk;
    }
    // Only the issue step sets and uses this. Return works with `asked`, which can stay empty.
    int issueRound = 0;
    if (step == "issue") {
        if (!competitor) return UsageError(kDesk, "desk issue needs --competitor N", err);
        std::optional<int> saved;
        // `saved` stays empty both when the folder has no readable contest file and when that file
        // has no round chosen.
        if (const auto file = contest::ReadContestFile(folder)) saved = contest::SavedRound(*file);
        if (!asked && !saved)
            return UsageError(kDesk, "desk issue needs --round R (the contest has no round chosen)", err);
        // The command line wins over the contest: with round 2 saved, --round 3 issues for round
        // 3. The check above guarantees that one of the two is there to dereference.
        issueRound = asked ? *asked : *saved;
    }

    // When no session comes back, the command ends with status 1 and prints nothing more itself;
    // Open was given the error stream.
    auto session = DeviceSession::Open(options, language, yes, err);
    if (!session) return kExitFailure;
    const Language sessionLanguage = session->LanguageIndex();
    // The session's observer fills two places of the link. The session is declared first and so is
    // destroyed after the link that was built from it.
    commands::DeskLink link{session->Adapter(), session->Flights(), session->Observer(), session->Observer(),
                            sessionLanguage};
    if (step == "issue")
        return RunIssue(folder, static_cast<uint32_t>(*competitor), issueRound, json, link, out, err);
    // Created only for a return, as the issue step has left the function by now. A long flight
    // read can thus be stopped by the user through the query below.
    const InterruptCatcher interrupt;
    // The lambda keeps a reference to `interrupt`, which is destroyed before the session at the
    // end of the function. The query must therefore not stay in the observer once the read is
    // over.
    session->Observer().SetCancelQuery([&interrupt] { return interrupt.Caught(); });
    // The status is held in a variable and not returned directly, so that the cancel query can be
    // taken away first.
    const int status = RunReturn(
        folder, competitor ? std::optional<uint32_t>(static_cast<uint32_t>(*competitor)) : std::nullopt,
        asked, json, link, out, err);
    session->Observer().SetCancelQuery(nullptr);
    return status;
}

} // namespace
} // namespace alt::cli
