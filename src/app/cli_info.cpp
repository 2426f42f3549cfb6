// altimetr-cli info: a measurement file decoded as the window's Load button does.
#include <ostream>

#include "app/cli.h"
#include "app/cli_flight_file.h"
#include "app/flight_report.h"
#include "app/flight_stats_report.h"
#include "core/flight_state.h"

namespace alt::cli {
namespace {

int RunInfo(Args& args, std::ostream& out, std::ostream& err);

const Command kInfo{
    "info", "info FILE [--json] [--stats] [--formula 0|1] [--temp T]",
    "Decodes a measurement file as the Load button does and prints competitor number, serial number,\n"
    "sensor family, sampling code, rate and text, header temperature, data words, reference pressure,\n"
    "maximum and minimum as the fields show them, and the number of points.\n\n"
    "  --json         one JSON object: competitor, serial, family, sampling_code, sampling_rate,\n"
    "                 sampling_text, header_temperature, data_words, reference_pressure_hpa,\n"
    "                 maximum_m, minimum_m, series_length, altitude_m, labels, dh_dt, stats\n"
    "  --stats        also the flight statistics: launch, launch to apex, apex, landing, duration,\n"
    "                 highest climb rate (0.5 s) and mean descent rate (\"-\" where undefined)\n"
    "  --formula 0|1  altitude formula: 1 difference of standard-atmosphere altitudes (default),\n"
    "                 0 pressure ratio\n"
    "  --temp T       flight temperature as typed into the temperature field and confirmed with Enter",
    RunInfo};
const Registrar kRegisterInfo(kInfo);

int RunInfo(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const bool stats = args.Flag("--stats");
    const auto formula = args.Option("--formula");
    const auto temperature = args.Option("--temp");
    if (auto unknown = args.UnknownOption()) return UsageError(kInfo, "unknown option " + *unknown, err);
    if (args.Rest().size() != 1) return UsageError(kInfo, "one measurement file expected", err);
    const int language = args.LanguageIndex();
    FlightState flights;
    if (formula) {
        if (*formula != "0" && *formula != "1") return UsageError(kInfo, "--formula takes 0 or 1", err);
        flights.AltitudeFormula = *formula == "1" ? 1 : 0;
    }
    HeaderTexts header;
    if (const int rc = LoadFlightFile(flights, language, args.Rest()[0], false, header, err); rc != 0) return rc;
    if (temperature) {
        if (const int rc = ApplyTypedTemperature(flights, language, *temperature, false, err); rc != 0) return rc;
    }
    PrintFlightReport(flights, header, json, out);
    if (stats && !json) PrintStatsText(out, analysis::ComputeStatistics(flights.Main.AltitudePoints, flights.Work.SamplingRate));
    return kExitOk;
}

} // namespace
} // namespace alt::cli
