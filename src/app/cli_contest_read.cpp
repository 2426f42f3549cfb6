/*
 * Saves a freshly read flight into a contest folder and tells the user what came of it. The
 * options are taken and range-checked first, then the folder is tested, and only after that does
 * the save build the flight's image and sidecar and turn the outcome into an exit status. The
 * optional folder links the steps: empty means no contest was asked for, and the save dereferences
 * it unchecked, so it may be called only when the folder is set. Messages go to the error stream
 * and the saved row to the output stream, so the row can be piped on its own.
 */
#include "app/cli_contest_read.h"

#include <ostream>

#include "app/terminal_text.h"
#include "commands/contest_commands.h"
#include "commands/flight_commands.h"
#include "commands/saved_flight.h"
#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/table_json.h"
#include "contest/table_text.h"
#include "core/flight_context.h"
#include "core/texts.h"
#include "files/measurement_file.h"

namespace alt::cli {

namespace {

const TextPair kReflight1{TextId::CliContestReadReflight1};
const TextPair kReflight2{TextId::CliContestReadReflight2};
const TextPair kReflightManual{TextId::CliContestReadReflightManual};

// What a newly added flight replaced: the earlier counted reads (or manual results) of its competitor in
// its round, as the folder's table now says. The window asks before; the command line tells after.
void TellReplaced(const std::string& folder, const contest::Row& added, Language languageIndex,
                  std::ostream& err) {
    // A row that does not count displaces nothing, so the folder is not read a second time for it.
    if (!added.Counts()) return;
    for (const contest::Row& row : commands::ReadContestFolder(folder).rows) {
        // What passes is a replaced row of the same competitor and round that is not the added
        // flight itself. With 117 added in round 2, a replaced row of 117 in round 2 is named, and
        // one in round 3 is skipped. Paths are compared by file name alone, so a differently
        // written folder part does not matter; a row without a path is a manual result and can
        // never be the added file.
        if (!row.replaced || row.competitor != added.competitor || row.round != added.round ||
            (!row.path.empty() && files::FileNameOnly(row.path) == files::FileNameOnly(added.path)))
            continue;
        err << kReflight1.Pick(languageIndex) << added.competitor << kReflight2.Pick(languageIndex)
            << added.round << ": "
            << (row.path.empty() ? kReflightManual.Pick(languageIndex) : TerminalSafeField(row.file)) << "\n";
    }
}

} // namespace

std::optional<std::string> TakeContestReadOptions(Args& args, ContestReadOptions& options) {
    options.folder = args.Option("--contest");
    const auto round = args.Option("--round");
    // With neither option the call succeeds and leaves the folder empty, which the later folder
    // check accepts as nothing to do.
    if (!options.folder) {
        if (round) return "--round goes with --contest DIR";
        return std::nullopt;
    }
    if (options.folder->empty()) return "--contest needs a folder";
    int64_t value = 0;
    if (!round) return "--contest needs --round N";
    // The range is tested on the 64-bit value, before the cast to int. A round of 4294967297 is
    // therefore refused here, where a cast made first could have turned it into 1.
    if (!ParseInteger(*round, value) || value < contest::kFirstRound || value > contest::kLastRound)
        return "--round takes a whole number from 1 to 99";
    options.round = static_cast<int>(value);
    return std::nullopt;
}

int CheckContestFolder(const ContestReadOptions& options, Language languageIndex, std::ostream& err) {
    if (!options.folder) return kExitOk;
    const contest::FolderOpening opening = contest::OpenContestFolder(*options.folder);
    if (opening.problem != contest::FolderProblem::None) {
        // Every problem other than NotAFolder gets the text about a folder that cannot be listed.
        const TextPair& message = opening.problem == contest::FolderProblem::NotAFolder
                                      ? text::ContestNotAFolder
                                      : text::ContestCannotList;
        err << message.Pick(languageIndex) << *options.folder << "\n";
        return kExitFailure;
    }
    // A read-only folder can open without a problem, so it needs a test of its own before the
    // altimeter is read.
    if (opening.folder.readOnly) {
        err << text::ContestReadOnly.Pick(languageIndex) << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

int SaveIntoContest(FlightState& flights, const ContestReadOptions& options, bool previousFlight, bool json,
                    Language languageIndex, std::ostream& out, std::ostream& err) {
    // The cast to int cuts toward zero: a temperature of 21.7 would become the text 21.
    const std::string field = std::to_string(static_cast<int>(flights.Work.FlightTemperature));
    const std::vector<uint8_t> image = commands::ImageToSave(flights, field);
    files::FlightSidecar reading = commands::SidecarOfCurrentFlight(flights);
    // The mark has to be set before the call below, which is handed this sidecar along with the
    // image.
    if (previousFlight) reading.mark = files::FlightMark::Old;
    const auto addition =
        commands::AddFlightToContest(*options.folder, options.round, image, flights.Work.CompetitorNumber,
                                     flights.Work.SerialNumber, contest::ReadTimeNow(), reading);
    const contest::AddedFlight& added = addition.added;
    // Added and AlreadyThere leave the switch and go on to print the row; the other outcomes
    // return at once with nothing on the output stream. BadRound alone counts as a usage error.
    switch (added.outcome) {
    case contest::AddOutcome::Added:
        err << text::ContestAdded.Pick(languageIndex) << TerminalSafeField(added.path) << "\n";
        break;
    case contest::AddOutcome::AlreadyThere:
        err << text::ContestAlreadyHeld.Pick(languageIndex) << TerminalSafeField(added.path) << "\n";
        break;
    case contest::AddOutcome::ReadOnly:
        err << text::ContestReadOnly.Pick(languageIndex) << "\n";
        return kExitFailure;
    case contest::AddOutcome::BadRound:
        err << text::ContestRoundRange.Pick(languageIndex) << "\n";
        return kExitUsage;
    case contest::AddOutcome::NotAFolder:
        err << text::ContestNotAFolder.Pick(languageIndex) << *options.folder << "\n";
        return kExitFailure;
    case contest::AddOutcome::CannotWrite:
        // The file name in the result tells a failure on the lock file from one on another file.
        // When no path came back, the folder is named instead.
        err << (added.file == contest::kLockFileName ? text::ContestLockBroken : text::CannotWriteFile)
                   .Pick(languageIndex)
            << TerminalSafeField(added.path.empty() ? *options.folder : added.path) << "\n";
        return kExitFailure;
    }
    // A flight that was already there has displaced nothing in this run, so only a new one is
    // followed by the replacement messages.
    if (addition.row && added.outcome == contest::AddOutcome::Added)
        TellReplaced(*options.folder, *addition.row, languageIndex, err);
    // The row can be missing even though the flight is held; then nothing is printed and the
    // status is still success.
    if (addition.row) {
        if (json) {
            out << contest::RowJson(*addition.row) << "\n";
        } else {
            out << contest::RowsText(TerminalSafeRows({*addition.row}));
        }
    }
    return kExitOk;
}

} // namespace alt::cli
