// altimetr-cli verify, history and signoff: the contest's journal checked, told and signed.
#include <cstdint>
#include <optional>
#include <ostream>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/journal_history.h"
#include "contest/sign_off.h"
#include "core/flight_context.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Three commands on a contest folder: checking its journal, listing the journal's entries and
// signing the results off. Each function takes its options from Args first, then refuses wrong
// usage, and only then calls the contest functions that do the work. What is left here is choosing
// the message, the stream and the exit status. Verify and history open the folder beforehand to
// report one that cannot be opened as a contest, while signoff goes straight to SignOffResults and
// translates its outcome.
int RunVerify(Args& args, std::ostream& out, std::ostream& err);
int RunHistory(Args& args, std::ostream& out, std::ostream& err);
int RunSignOff(Args& args, std::ostream& out, std::ostream& err);

const Command kVerify{
    "verify", "verify DIR",
    "Rebuilds the contest folder DIR from its flight files and its journal (DIR/journal.jsonl) alone and\n"
    "compares it with what the folder holds. Each finding is named with its file or journal line: a\n"
    "flight file missing, added by hand or changed since its entry; a sidecar whose status, correction\n"
    "or digest no entry explains; the roster, contest.json or the manual results changed without an\n"
    "entry; a broken chain (an entry removed, reordered or edited); results.html carrying a head the\n"
    "journal does not hold. Nothing is written.\n\n"
    "It cannot show a folder and journal rewritten consistently from the start: only a journal head\n"
    "printed or published before (results.html, the evidence sheet) tells that.\n\n"
    "Exit status: 0 when everything agrees, 1 with a finding.",
    RunVerify};
const Registrar kRegisterVerify(kVerify);

const Command kHistory{
    "history", "history DIR [--competitor N] [--round R] [--json]",
    "Lists the journal's entries of the contest folder DIR, oldest first, in words: when, which desk\n"
    "and operator, what changed from what to what, and why.\n\n"
    "  --competitor N  only the entries concerning competitor N (their flights, corrections to or\n"
    "                  from them, their manual results)\n"
    "  --round R       only those concerning round R\n"
    "  --json          the entries as the journal holds them, one JSON array",
    RunHistory};
const Registrar kRegisterHistory(kHistory);

const Command kSignOff{
    "signoff", "signoff DIR --jury \"NAME, NAME\" [--protest-minutes N]",
    "Signs off the standings of the contest folder DIR as official: the journal records the jury's\n"
    "names, the time, the protest time and the journal's head. Pages then say \"Official results\" with\n"
    "the time, the names and the head's first 12 hexadecimal digits. A change made afterwards needs a\n"
    "reason (--reason), is marked a jury decision and makes the results provisional again; the page\n"
    "of publish and serve then lists what changed since the sign-off.\n\n"
    "  --jury NAMES         the jury's names (required)\n"
    "  --protest-minutes N  results may be protested for N minutes (0-1440; \"protests until HH:MM\")",
    RunSignOff};
const Registrar kRegisterSignOff(kSignOff);

// Only the text ids are fixed here; the language is known once Args exists, so Tr picks the
// wording at the moment of printing.
const TextPair kAgrees{TextId::CliJournalAgrees};
const TextPair kFindings{TextId::CliJournalFindings};
const TextPair kHead{TextId::CliJournalHead};
const TextPair kNoJury{TextId::CliJournalNoJury};
const TextPair kBadMinutes{TextId::CliJournalBadMinutes};
const TextPair kSignedOff{TextId::CliJournalSignedOff};

int RunVerify(Args& args, std::ostream& out, std::ostream& err) {
    if (auto problem = args.UsageProblem()) return UsageError(kVerify, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kVerify, "one contest folder expected", err);
    const std::string& folder = args.Rest().front();
    const Language language = args.LanguageIndex();
    // The folder is opened only to learn whether it is a contest folder, and any problem gets the
    // same message. The path comes from the user, so it goes through TerminalSafe before it is
    // printed.
    if (contest::OpenContestFolder(folder).problem != contest::FolderProblem::None) {
        err << Tr(text::ContestNotAFolder, language) << TerminalSafe(folder) << "\n";
        return kExitFailure;
    }
    // The language is passed in because the findings come back already worded.
    const contest::JournalCheck check = contest::CheckContestJournal(folder, language);
    // The head is printed on success as well, since comparing it with one printed earlier is the
    // only way to notice a journal rewritten consistently.
    if (check.findings.empty()) {
        out << Tr(kAgrees, language) << check.entries << "\n" << Tr(kHead, language) << check.head << "\n";
        return kExitOk;
    }
    // Findings are the command's result, so they go to `out` although the exit status is a
    // failure. Two findings give the count 2, then one line for each, then the head.
    out << Tr(kFindings, language) << check.findings.size() << "\n";
    for (const contest::JournalFinding& finding : check.findings)
        out << TerminalSafeField(finding.subject) << ": " << TerminalSafe(finding.text) << "\n";
    // Without a head the whole line is left out, rather than a label with nothing after it.
    if (!check.head.empty()) out << Tr(kHead, language) << check.head << "\n";
    return kExitFailure;
}

int RunHistory(Args& args, std::ostream& out, std::ostream& err) {
    const auto competitorText = args.Option("--competitor");
    const auto roundText = args.Option("--round");
    const bool json = args.Flag("--json");
    if (auto problem = args.UsageProblem()) return UsageError(kHistory, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kHistory, "one contest folder expected", err);
    const std::string& folder = args.Rest().front();
    const Language language = args.LanguageIndex();
    contest::HistoryFilter filter;
    // Shared by both options, each of which copies it into the filter before the next one parses.
    // It is 64 bits wide so that the range is tested before narrowing: 4294967297 is refused here,
    // where a cast to uint32_t first would have turned it into competitor 1.
    int64_t number = 0;
    if (competitorText) {
        if (!ParseInteger(*competitorText, number) || number < 0 || number > contest::kLargestNumber)
            return UsageError(kHistory, "--competitor takes 0-999999", err);
        filter.competitor = static_cast<uint32_t>(number);
    }
    if (roundText) {
        // Rounds start at 1, so 0 is refused, while competitor number 0 is allowed above.
        if (!ParseInteger(*roundText, number) || number < 1 || number > contest::kLargestRound)
            return UsageError(kHistory, "--round takes 1-9999", err);
        filter.round = static_cast<int>(number);
    }
    // Comes after the number checks, so a bad option is reported as wrong usage even when the
    // folder is bad too.
    if (contest::OpenContestFolder(folder).problem != contest::FolderProblem::None) {
        err << Tr(text::ContestNotAFolder, language) << TerminalSafe(folder) << "\n";
        return kExitFailure;
    }
    const std::vector<Json> entries = contest::JournalHistory(folder, filter);
    if (json) {
        // Made an array explicitly, so that the output is still an array when no entry matches the
        // filter.
        Json list = Json::array();
        for (const Json& entry : entries)
            list.push_back(entry);
        out << DumpJson(list, 2) << "\n";
        return kExitOk;
    }
    for (const Json& entry : entries)
        out << TerminalSafe(contest::EntryInWords(entry, language)) << "\n";
    // A filter that matches nothing prints no lines and still succeeds.
    return kExitOk;
}

int RunSignOff(Args& args, std::ostream& out, std::ostream& err) {
    const auto jury = args.Option("--jury");
    const auto minutesText = args.Option("--protest-minutes");
    if (auto problem = args.UsageProblem()) return UsageError(kSignOff, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kSignOff, "one contest folder expected", err);
    const std::string& folder = args.Rest().front();
    const Language language = args.LanguageIndex();
    // Stays 0 when --protest-minutes is not given, and that 0 is what SignOffResults receives.
    int64_t minutes = 0;
    // The order of the tests matters: the option must be present before it is dereferenced, and
    // parsed before its range is tested. By the limits in the help, 90 passes while -1 and 1441
    // are refused, so the later cast to int loses nothing.
    if (minutesText &&
        (!ParseInteger(*minutesText, minutes) || minutes < 0 || minutes > contest::kLongestProtestMinutes))
        return UsageError(kSignOff, Tr(kBadMinutes, language), err);
    // A missing --jury must end here because the option is dereferenced below. A value that
    // SignOffResults does not accept as a jury comes back as NoJury and gets the same message.
    if (!jury) return UsageError(kSignOff, Tr(kNoJury, language), err);
    // Outcomes caused by the arguments become usage errors; those caused by the state of the
    // folder become failures with a message on `err`.
    switch (contest::SignOffResults(folder, *jury, static_cast<int>(minutes))) {
    case contest::SignOffOutcome::Done:
        // The head is read after the signing, so it is the journal's head as it stands then, not
        // the one from before.
        out << Tr(kSignedOff, language) << contest::JournalHead(folder) << "\n";
        return kExitOk;
    case contest::SignOffOutcome::NoJury:
        return UsageError(kSignOff, Tr(kNoJury, language), err);
    case contest::SignOffOutcome::BadMinutes:
        return UsageError(kSignOff, Tr(kBadMinutes, language), err);
    case contest::SignOffOutcome::ReadOnly:
        err << Tr(text::ContestReadOnly, language) << "\n";
        return kExitFailure;
    // The message ends with the lock file's full path, so that the user can find it.
    case contest::SignOffOutcome::LockBroken:
        err << Tr(text::ContestLockBroken, language)
            << TerminalSafe(contest::PathInFolder(folder, contest::kLockFileName)) << "\n";
        return kExitFailure;
    case contest::SignOffOutcome::CannotWrite:
        err << contest::JournalCannotWriteText(language) << "\n";
        return kExitFailure;
    }
    // Reached only by a value outside the cases above, which then counts as a failure. An outcome
    // added to the enum needs its own case, or it ends here without a message.
    return kExitFailure;
}

} // namespace
} // namespace alt::cli
