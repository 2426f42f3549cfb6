// altimetr-cli info: measurement files decoded as the window's Load button does.
#include <memory>
#include <ostream>
#include <sstream>

#include "app/cli.h"
#include "app/cli_batch.h"
#include "app/cli_flight_file.h"
#include "app/flight_report.h"
#include "app/flight_stats_report.h"
#include "app/robust_apex_report.h"
#include "core/flight_state.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Decodes measurement files and prints each one as text or as a JSON object. RunInfo reads the
// options, turns wrong usage away, then builds one work function and hands it to RunForFiles with
// the paths. For each path the work makes a fresh FlightState, loads the file into it through
// LoadFlightAtTemperature and prints to the streams it was given. The options are shared by all
// the files and only read; flight and header belong to one call. RunInfo is declared ahead because
// kInfo needs its address and its usage errors need kInfo.
int RunInfo(Args& args, std::ostream& out, std::ostream& err);

const Command kInfo{
    "info", "info FILE... [--json] [--stats] [--formula 0|1] [--temp T] [--force]",
    "Decodes a measurement file as the Load button does and prints competitor number, serial number,\n"
    "sensor family, sampling code, rate and text, header temperature, data words, reference pressure,\n"
    "maximum and minimum as the fields show them, and the number of points. FILE is a regular file, or -\n"
    "for standard input.\n\n"
    "  --json         one JSON object: competitor, serial, family, sampling_code, sampling_rate,\n"
    "                 sampling_text, header_temperature, data_words, reference_pressure_hpa,\n"
    "                 maximum_m, minimum_m, series_length, altitude_m, labels, dh_dt, stats\n"
    "  --stats        also the flight statistics: launch, launch to apex, apex, landing, duration,\n"
    "                 highest climb rate (0.5 s) and mean descent rate (\"-\" where undefined), and the\n"
    "                 robust apex with its 95 % band and doubts as filter prints them (with --json the\n"
    "                 key robust_apex; the doubts' codes are listed in filter --help)\n"
    "  --formula 0|1  altitude formula: 1 difference of standard-atmosphere altitudes (default),\n"
    "                 0 pressure ratio\n"
    "  --force        decode bytes that do not look like a flight too (else: a message, exit 1)\n"
    "  --temp T       flight temperature as typed into the temperature field and confirmed with Enter\n"
    "                 (a whole number of degrees from -60 to 60, not 0012: the field keeps three\n"
    "                 characters), in place of the sidecar's\n\n"
    "A file with a sidecar written for its bytes (FILE.json, from the window's Save or read -o) is shown\n"
    "as the window shows it: at the sampling rate of its read and the sidecar's temperature, with a line\n"
    "on stderr when that changed the figures. export, filter and table do the same.\n\n"
    "Several files are decoded side by side on the processor's cores and printed in the order given:\n"
    "each file's block after a line \"==> FILE <==\", or with --json one JSON array of the objects, each\n"
    "with a \"file\" key first and, for a file that failed, only an \"error\" key beside it. A failed\n"
    "file does not stop the others; the exit status is then 1.",
    RunInfo};
// Has to stay below kInfo: within one source file these objects are initialised in the order they
// are written, and the registrar takes the finished command.
const Registrar kRegisterInfo(kInfo);

int RunInfo(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const bool stats = args.Flag("--stats");
    const auto formula = args.Option("--formula");
    const auto temperature = args.Option("--temp");
    FileLoad how;
    // With --force only the plausibility check is skipped; a file in which no measurement is found
    // still fails with status 1.
    how.refuseNoFlight = !args.Flag("--force");
    if (auto problem = args.UsageProblem()) return UsageError(kInfo, *problem, err);
    if (args.Rest().empty()) return UsageError(kInfo, "a measurement file expected", err);
    // The words are compared exactly, so "01" is refused too. After this test, whatever is not "1"
    // can be taken as 0 below.
    if (formula && *formula != "0" && *formula != "1")
        return UsageError(kInfo, "--formula takes 0 or 1", err);
    const Language language = args.LanguageIndex();
    const std::vector<std::string>& paths = args.Rest();
    // Given --temp 0012 and two files, the command ends here with 2. With one file the same value
    // passes and the work returns 2 after the load.
    if (const int status = CheckTemperatureForFiles(paths.size(), temperature, language, err)) return status;
    how.oneOfSeveral = paths.size() > 1;

    // The captured locals are held by reference and outlive the work, as RunForFiles is called
    // before this function returns. LoadFlightAtTemperature takes `how` by value, so its change to
    // sidecarTemperature stays in its own copy.
    const FileWork work = Streamed([&](const std::string& path, std::ostream& o, std::ostream& e) {
        auto flights = std::make_unique<FlightState>();
        // Set before the load, which decodes with it. Formula 0 also makes LoadFlightFile decode
        // the bytes separately for its plausibility check.
        if (formula) flights->AltitudeFormula = *formula == "1" ? 1 : 0;
        // The text prints figures only: the chart's labels and change curve are for the JSON.
        if (!json) flights->MainCurves = ChartCurves::AltitudesOnly;
        HeaderTexts header;
        const int status = LoadFlightAtTemperature(*flights, language, path, how, temperature, header, e);
        // After a failure nothing goes to `o`; the reason is already on `e`.
        if (status == 0) {
            // The header alone: say so, rather than let the fields' starting values pass for data.
            if (flights->Main.SeriesLength <= 0) e << path << text::NoSamples.Pick(language) << "\n";
            PrintFlightReport(*flights, header, json, o, stats);
            // With --json the statistics are left to PrintFlightReport, so that no text follows
            // the object.
            if (stats && !json) {
                PrintStatsText(
                    o, analysis::ComputeStatistics(flights->Main.AltitudePoints, flights->Work.SamplingRate));
                PrintRobustApexText(
                    o,
                    analysis::ComputeRobustApexOfSeries(flights->Main.Altitudes, flights->Work.SamplingRate),
                    language, 21);
            }
        }
        // A file with a header but no samples still returns 0: the note on `e` is no failure.
        return status;
    });
    return RunForFiles(paths, work, json ? BatchFormat::Json : BatchFormat::Text, out, err);
}

} // namespace
} // namespace alt::cli
