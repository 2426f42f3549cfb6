// altimetr-cli flight: the judge's word on one flight file of a contest folder (its status, a corrected
// competitor number and round, the acceptance of changed bytes), written into its sidecar.
#include <algorithm>
#include <ostream>

#include "app/cli.h"
#include "app/judge_reason.h"
#include "app/terminal_text.h"
#include "commands/contest_commands.h"
#include "contest/contest_folder.h"
#include "contest/flight_marks.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "contest/table_json.h"
#include "contest/table_text.h"
#include "core/enum_names.h"
#include "core/flight_context.h"
#include "core/texts.h"
#include "files/measurement_file.h"

namespace alt::cli {
namespace {

// Declared ahead because kFlight holds the function and the function passes kFlight to UsageError.
int RunFlight(Args& args, std::ostream& out, std::ostream& err);

const Command kFlight{
    "flight",
    "flight FILE [--status valid|void|no-data | --competitor N --round R | --accept] [--reason TEXT] "
    "[--json]",
    "The judge's word on a flight file of a contest folder, kept in its sidecar (FILE.json); the file\n"
    "keeps its bytes and its name. Each change is written whole under the folder's lock, and the\n"
    "flight's row is printed afterwards as `table` prints it (--json: one row object). Without a change\n"
    "the row is only printed.\n\n"
    "  --status S        valid, void or no-data (the altimeter gave nothing usable; a re-flight is\n"
    "                    allowed). Only a valid flight counts; valid also confirms an old one (read when\n"
    "                    the altimeter said no new measurement was recorded)\n"
    "  --competitor N --round R\n"
    "                    the flight counts for competitor N (0 to 999999) in round R (1 to 9999); the\n"
    "                    sidecar keeps the file's own number and round beside the correction, and the\n"
    "                    rows show the flag corrected. Back to the file's own values removes it\n"
    "  --accept          the file's bytes no longer match those it was read with (flag altered, not\n"
    "                    counted): the judge accepts the present bytes\n"
    "  --reason TEXT     why (needed with every change but --status valid); at most 1000 bytes, one line,\n"
    "                    UTF-8\n\n"
    "A sidecar of ours that cannot be read (flag sidecar_unreadable: the flight does not count) is\n"
    "replaced by the change and kept beside as FILE.json.damaged.\n\n"
    "Exit status 2 for bad usage (no reason, a bad number, a reason that is not UTF-8), 1 when the\n"
    "change cannot be made (not a flight file, a read-only folder, a sidecar place held by another\n"
    "file, an altered file not yet accepted, a lock file that cannot be used).",
    RunFlight};
// Must stay below kFlight, since statics of one file are initialised in order.
const Registrar kRegisterFlight(kFlight);

const TextPair kNotAFlightFile{TextId::CliFlightNotAFlightFile};
const TextPair kNotOurs{TextId::CliFlightNotOurs};
const TextPair kAltered{TextId::CliFlightAltered};
const TextPair kNotAltered{TextId::CliFlightNotAltered};
const TextPair kBadStatus{TextId::CliFlightBadStatus};
const TextPair kOneChange{TextId::CliFlightOneChange};
const TextPair kBothNumbers{TextId::CliFlightBothNumbers};
const TextPair kBadCompetitor{TextId::CliFlightBadCompetitor};
const TextPair kBadRound{TextId::CliFlightBadRound};
const TextPair kReasonWithoutChange{TextId::CliFlightReasonWithoutChange};

// The status table's names, written with a hyphen for the underscore ("no-data"); only the statuses a
// judge sets.
std::optional<contest::RowStatus> StatusNamed(std::string word) {
    // Has to come before the replacement, after which both spellings would look the same:
    // "no-data" becomes "no_data" and is looked up, while a typed "no_data" is refused here.
    if (word.find('_') != std::string::npos) return std::nullopt;
    std::replace(word.begin(), word.end(), '-', '_');
    const auto status = EnumNamed<contest::RowStatus, contest::NameOf>(word);
    // The table may know more statuses than a judge can set; these three alone pass. An unknown
    // word equals none of them and is refused here too.
    if (status != contest::RowStatus::Valid && status != contest::RowStatus::Void &&
        status != contest::RowStatus::NoData)
        return std::nullopt;
    return status;
}

// The outcome in words on `err`, and the exit status.
int Tell(contest::MarkOutcome outcome, const std::string& path, Language language, std::ostream& err) {
    // The path comes from the command line, so it is made fit for the terminal once, for the
    // messages that name the flight file.
    const std::string shown = TerminalSafeField(path);
    switch (outcome) {
    case contest::MarkOutcome::Done:
        return kExitOk;
    case contest::MarkOutcome::NotAFlightFile:
        err << Tr(kNotAFlightFile, language) << shown << "\n";
        return kExitFailure;
    case contest::MarkOutcome::ReadOnly:
        err << Tr(text::ContestReadOnly, language) << "\n";
        return kExitFailure;
    case contest::MarkOutcome::CannotRead:
        err << Tr(text::CannotOpenFile, language) << shown << "\n";
        return kExitFailure;
    // Names the sidecar's path and not the flight's, because the file standing in the sidecar's
    // place is the obstacle.
    case contest::MarkOutcome::NotOurs:
        err << Tr(kNotOurs, language) << TerminalSafeField(files::SidecarPath(path)) << "\n";
        return kExitFailure;
    case contest::MarkOutcome::Altered:
        err << Tr(kAltered, language) << shown << "\n";
        return kExitFailure;
    case contest::MarkOutcome::NotAltered:
        err << Tr(kNotAltered, language) << shown << "\n";
        return kExitFailure;
    // The one outcome that counts as bad usage: the value itself was refused, while the others
    // mean that the change could not be made.
    case contest::MarkOutcome::BadValue:
        err << Tr(kBadRound, language) << "\n";
        return kExitUsage;
    case contest::MarkOutcome::CannotWrite:
        err << Tr(text::CannotWriteFile, language) << TerminalSafeField(files::SidecarPath(path)) << "\n";
        return kExitFailure;
    case contest::MarkOutcome::JournalRefused:
        err << contest::JournalRefusalText(contest::FolderOf(path), language) << "\n";
        return kExitFailure;
    // Names the lock file in the contest folder, since that file and not the flight needs
    // attention.
    case contest::MarkOutcome::LockBroken:
        err << Tr(text::ContestLockBroken, language)
            << TerminalSafeField(contest::PathInFolder(contest::FolderOf(path), contest::kLockFileName))
            << "\n";
        return kExitFailure;
    }
    // Each case above returns, so only an outcome without a case gets here; it counts as a failure
    // rather than passing for success.
    return kExitFailure;
}

// Checks the usage first, then makes at most one change, and at the end reads the row anew and
// prints it. Nothing is written before the options have been found to fit together.
int RunFlight(Args& args, std::ostream& out, std::ostream& err) {
    const Language language = args.LanguageIndex();
    const auto statusWord = args.Option("--status");
    const auto competitorText = args.Option("--competitor");
    const auto roundText = args.Option("--round");
    const bool accept = args.Flag("--accept");
    const auto reason = args.Option("--reason");
    const bool json = args.Flag("--json");
    if (auto problem = args.UsageProblem()) return UsageError(kFlight, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kFlight, "one flight file expected", err);
    const std::string path = args.Rest()[0];
    // One of the two numbers is enough to count as a correction, so that the check below can ask
    // for the other.
    const bool correcting = competitorText || roundText;
    // Each kind of change counts as 0 or 1. --status void with --accept makes 2 and is refused;
    // --competitor with --round is a single change.
    if (int(statusWord.has_value()) + int(correcting) + int(accept) > 1)
        return UsageError(kFlight, Tr(kOneChange, language), err);
    if (correcting && !(competitorText && roundText))
        return UsageError(kFlight, Tr(kBothNumbers, language), err);
    std::optional<contest::RowStatus> status;
    if (statusWord) {
        status = StatusNamed(*statusWord);
        if (!status) return UsageError(kFlight, Tr(kBadStatus, language), err);
    }
    const bool changing = status || correcting || accept;
    // A reason alone would be stored nowhere, so it is refused instead of being dropped silently.
    if (!changing && reason) return UsageError(kFlight, Tr(kReasonWithoutChange, language), err);
    // An empty status also differs from Valid, so corrections and --accept enter here as well as
    // void and no-data. With --status valid the reason may be missing, but one that is given is
    // still checked. The branches below dereference reason and rely on ReasonProblem to report a
    // missing one.
    if (changing && (status != contest::RowStatus::Valid || reason))
        if (auto problem = ReasonProblem(reason, language)) return UsageError(kFlight, *problem, err);

    // Stays Done when no change is asked for and the name fits, so a plain look at the row goes
    // straight on to the reading.
    contest::MarkOutcome outcome = contest::MarkOutcome::Done;
    if (status) {
        // The reason can be missing here only with --status valid; an empty text is passed on
        // then.
        outcome = contest::SetFlightStatus(path, *status, reason.value_or(std::string()));
    } else if (correcting) {
        int64_t competitor = 0, round = 0;
        // Both numbers are checked in 64 bits before the casts below narrow them. Competitor 0 is
        // allowed, while rounds start at 1.
        if (!ParseInteger(*competitorText, competitor) || competitor < 0 ||
            competitor > contest::kLargestNumber)
            return UsageError(kFlight, Tr(kBadCompetitor, language), err);
        if (!ParseInteger(*roundText, round) || round < 1 || round > contest::kLargestRound)
            return UsageError(kFlight, Tr(kBadRound, language), err);
        outcome = commands::CorrectContestFlight(path, static_cast<uint32_t>(competitor),
                                                 static_cast<int>(round), *reason);
    } else if (accept) {
        outcome = contest::AcceptFlightChange(path, *reason);
    } else if (!contest::HasFlightExtension(files::FileNameOnly(path))) {
        // The setters report an unsuitable file through their outcome; without a change the name
        // is checked here, so both ways end in the same message.
        outcome = contest::MarkOutcome::NotAFlightFile;
    }
    // Tell gives kExitOk for Done alone, so a change that failed prints no row.
    if (const int exit = Tell(outcome, path, language, err); exit != kExitOk) return exit;
    // Read after the change, so the printed row shows what the folder now holds and not what was
    // asked for.
    const contest::Row row = commands::ReadContestFlightRow(path);
    // Only a file that could not be read at all is an error. A row with another problem is still
    // printed, with exit status 0, as its problem is what the judge wants to see.
    if (!row.IsFlight() &&
        (row.problem == contest::RowProblem::CannotRead || row.problem == contest::RowProblem::NotRegular)) {
        err << Tr(row.problem == contest::RowProblem::NotRegular ? text::InputNotRegular
                                                                 : text::CannotOpenFile,
                  language)
            << TerminalSafeField(path) << "\n";
        return kExitFailure;
    }
    // RowJson's text gets its line end here. RowsText takes a list of rows, so the single row is
    // wrapped in one.
    out << (json ? contest::RowJson(row) + "\n" : contest::RowsText(TerminalSafeRows({row})));
    return kExitOk;
}

} // namespace
} // namespace alt::cli
