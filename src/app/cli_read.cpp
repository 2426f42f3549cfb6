// altimetr-cli read: the read button's work; the flight is printed as `info` prints a file and,
// with -o, saved as a measurement file.
#include <ostream>

#include "app/cli.h"
#include "app/cli_contest_read.h"
#include "app/cli_device_options.h"
#include "app/flight_report.h"
#include "app/interrupt_catcher.h"
#include "commands/device_exchanges.h"
#include "commands/flight_commands.h"
#include "commands/saved_flight.h"
#include "core/previous_flight_box.h"
#include "core/texts.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"
#include "link/download.h"

namespace alt::cli {
namespace {

// Reads one flight from the altimeter and then prints it, or puts it into a contest, after saving
// it to a file if -o asks for that. Options and the contest folder are checked before the device
// session is opened. The downloaded flight is moved into the session's FlightState, and the later
// steps, from the header to the sidecar and the report, work from that state. Cancelled,
// incomplete and empty downloads are sorted out before the first file is written. A sidecar that
// fails does not stop the run but turns its exit status into a failure.
int RunRead(Args& args, std::ostream& out, std::ostream& err);

// The altimeter holds no new flight: the window shows its box; the command line says it as a warning,
// with what it did with the flight, once the flight is in.
const TextPair kPreviousFlightWarning{TextId::CliReadPreviousFlightWarning};
// One of these three follows the warning on the same line and says what became of the flight.
const TextPair kPreviousSavedTo{TextId::CliReadPreviousSavedTo};
const TextPair kPreviousIntoContest{TextId::CliReadPreviousIntoContest};
const TextPair kPreviousNotSaved{TextId::CliReadPreviousNotSaved};

// The sidecar the window's Save writes beside the flight: how it was read (an HX altimeter's 40 per
// second) and its temperature. A file of another kind in its place is left as it is.
bool WriteSidecar(const FlightState& flights, const std::string& path, const std::vector<uint8_t>& image,
                  Language language, std::ostream& err) {
    // Asked before writing, because the write would otherwise replace a file of another kind. By
    // this time the flight itself is saved; false only makes RunRead end with a failure status.
    if (files::SidecarPlaceTaken(path)) {
        err << Tr(text::SidecarPlaceTaken, language) << files::SidecarPath(path) << "\n";
        return false;
    }
    if (!files::WriteSidecarFor(path, image, commands::SidecarOfCurrentFlight(flights))) {
        err << Tr(text::CannotWriteFile, language) << files::SidecarPath(path) << "\n";
        return false;
    }
    return true;
}

const Command kRead{
    "read",
    "read [-o FILE] [--contest DIR --round N] [--json] [--keep-partial] [--adapter ...] [--port PATH] "
    "[--log FILE] [--simulator[=PROFILE]]",
    "Reads the recorded flight out of the altimeter as the Read Altimeter button does and prints it as\n"
    "`info` prints a measurement file (same JSON keys). On a terminal the progress is one line on stderr\n"
    "(percent and bytes). Ctrl+C stops the download: nothing is saved, exit status 130.\n"
    "A transfer that ends without the altimeter's end mark (it fell silent for 3 s, the port failed, or\n"
    "more came than announced) is incomplete: nothing is saved and the exit status is 1.\n\n"
    "  -o FILE        save the flight as a measurement file (replaces FILE) and, as the window's Save,\n"
    "                 FILE.json beside it with the altimeter's model, the sampling rate and the\n"
    "                 temperature (a FILE.json that is not such a file is left as it is: exit 1)\n"
    "  --json         print one JSON object\n"
    "  --keep-partial print and save an incomplete transfer anyway, with a warning (not with --contest:\n"
    "                 an incomplete flight never enters a contest)\n" ALTIMETR_CONTEST_READ_HELP
        ALTIMETR_DEVICE_OPTIONS_HELP,
    RunRead};
// Needs kRead to be initialised already, so it stays below it.
const Registrar kRegisterRead(kRead);

int RunRead(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const bool keepPartial = args.Flag("--keep-partial");
    std::optional<std::string> outputFile = args.Option("-o");
    // --output is asked for only when -o is absent, so -o decides if both are there.
    if (!outputFile) outputFile = args.Option("--output");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kRead, *problem, err);
    ContestReadOptions contest;
    if (auto problem = TakeContestReadOptions(args, contest)) return UsageError(kRead, *problem, err);
    // Asked only after the flags, the device options and the contest options have been taken from
    // args.
    if (auto problem = args.UsageProblem()) return UsageError(kRead, *problem, err);
    if (!args.Rest().empty()) return UsageError(kRead, "no arguments expected", err);
    if (outputFile && outputFile->empty()) return UsageError(kRead, "-o needs a file name", err);
    if (keepPartial && contest.folder)
        return UsageError(
            kRead, "--keep-partial does not go with --contest: an incomplete flight never enters a contest",
            err);

    // Done before the altimeter is touched, so that a folder which fails the check costs no
    // download.
    if (CheckContestFolder(contest, args.LanguageIndex(), err) != kExitOk) return kExitFailure;

    auto session = DeviceSession::Open(options, args.LanguageIndex(), false, err);
    if (!session) return kExitFailure;
    FlightState& flights = session->Flights();
    const Language language = session->LanguageIndex();
    // The lambda limits Ctrl+C catching to the transfer. The cancel query refers to the local
    // interrupt object, so it is taken back before the lambda returns; left in place, it would
    // refer to an object that no longer exists.
    link::DownloadResult download = [&] {
        const InterruptCatcher interrupt;
        session->Observer().SetCancelQuery([&interrupt] { return interrupt.Caught(); });
        WithoutPreviousFlightBox notifier(session->Observer());
        link::DownloadResult result = commands::Download(session->Adapter(), session->Observer(), notifier);
        session->Observer().SetCancelQuery(nullptr);
        return result;
    }();
    // Comes before the flight is taken, so a cancelled download leaves nothing in the state and
    // nothing on disk.
    if (download.outcome.kind == link::OutcomeKind::Cancelled) {
        err << Tr(text::DownloadCancelled, language) << "\n";
        return kExitInterrupted;
    }
    const bool incomplete = download.outcome.kind == link::OutcomeKind::Incomplete;
    if (incomplete) {
        // The reason is told even with --keep-partial; the option only decides whether the run
        // goes on.
        commands::Tell(session->Observer(), commands::Exchange::Download, download.outcome);
        if (!keepPartial) return kExitFailure;
    }
    // Copied out now because the next statement moves download away. incomplete was kept earlier
    // for the same reason.
    const bool previousFlight = download.previousFlight;
    const auto taken =
        commands::TakeDownloadedFlight(flights, std::move(download), session->Device().ModelCode());
    if (taken == commands::TakeOutcome::NotReceived) return kExitFailure;
    if (taken == commands::TakeOutcome::NoMeasurement) {
        session->Observer().Notify(Notice::Message(text::NoMeasurement, text::CaptionProblem));
        return kExitFailure;
    }
    const HeaderTexts header =
        DescribeHeader(flights.Work, HeaderRules::Download(), session->Device().ModelCode(), language);
    bool sidecarMissing = false;
    if (outputFile) {
        // The cast makes the temperature a whole number before it becomes text, so 21 goes into
        // the image as "21".
        const std::string field = std::to_string(static_cast<int>(flights.Work.FlightTemperature));
        const std::vector<uint8_t> image = commands::ImageToSave(flights, field);
        // If the flight's file cannot be written the run ends here, without a report and without
        // an entry in the contest.
        if (!files::WriteFileAtomically(*outputFile, image)) {
            err << Tr(text::CannotWriteFile, language) << *outputFile << "\n";
            return kExitFailure;
        }
        // An incomplete flight gets this far only with --keep-partial; without it the run has
        // already ended.
        if (incomplete) err << Tr(text::IncompleteKept, language) << *outputFile << "\n";
        sidecarMissing = !WriteSidecar(flights, *outputFile, image, language, err);
    }
    if (previousFlight) {
        err << Tr(kPreviousFlightWarning, language);
        // With both -o and --contest only the file is named, as the file is tested first.
        if (outputFile)
            err << Tr(kPreviousSavedTo, language) << *outputFile;
        else if (contest.folder)
            err << Tr(kPreviousIntoContest, language);
        else
            err << Tr(kPreviousNotSaved, language);
        err << "\n";
    }
    if (contest.folder) {
        // The flight is complete here: --keep-partial is refused together with --contest, and
        // without it an incomplete download has ended the run.
        const int status = SaveIntoContest(flights, contest, previousFlight, json, language, out, err);
        // A missing sidecar outranks the contest's own status, so a successful entry still ends as
        // a failure.
        return sidecarMissing ? kExitFailure : status;
    }
    PrintFlightReport(flights, header, json, out);
    return sidecarMissing ? kExitFailure : kExitOk;
}

} // namespace
} // namespace alt::cli
