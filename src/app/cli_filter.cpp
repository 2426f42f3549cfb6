// altimetr-cli filter: the Filter button of a flight, or the filter on a series from any logger.
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/cli.h"
#include "app/cli_flight_file.h"
#include "app/flight_report.h"
#include "core/format.h"
#include "core/numeric.h"
#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

int RunFilter(Args& args, std::ostream& out, std::ostream& err);

const Command kFilter{
    "filter", "filter FILE [--json] [--temp T] [--compare] | filter --series FILE --rate R [--json]",
    "Runs the filter as the flight's Filter button does and prints the estimated maximum as the\n"
    "maximum field shows it, the confidence (-1 not filtered, 0 doubtful, 1 plausible, 2 confirmed)\n"
    "and the number of samples that spike removal replaced.\n\n"
    "  --compare      filter the file as the comparison flight, as its own Filter button does\n"
    "  --temp T       flight temperature as typed into the temperature field and confirmed with Enter\n"
    "  --series FILE  a series from any logger: one altitude in metres per line (the CSV export's\n"
    "                 format, '.' or ',' as decimal mark)\n"
    "  --rate R       the series' sampling rate in samples per 10 seconds\n"
    "  --json         one JSON object: value_m, value_text, confidence, spikes_replaced, filtered_m, raw_m\n"
    "                 (every number as the shortest text that reads back as the same double)",
    RunFilter};
const Registrar kRegisterFilter(kFilter);

const TextPair kBadSeriesLine{"Błędna wartość w wierszu ", "Not an altitude in line "};

void Print(const filter::FilteredFlight& r, bool json, std::ostream& out) {
    const std::string text = FormatOneDecimal(r.value);
    if (!json) {
        out << "Maximum:          " << text << " m\n"
            << "Confidence:       " << r.confidence << "\n"
            << "Spikes replaced:  " << r.spikesReplaced << "\n";
        return;
    }
    out << "{\"value_m\":";
    WriteJsonDouble(out, r.value);
    out << ",\"value_text\":";
    WriteJsonString(out, text);
    out << ",\"confidence\":" << r.confidence << ",\"spikes_replaced\":" << r.spikesReplaced;
    auto array = [&](const std::vector<double>& values) {
        out << '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out << ',';
            WriteJsonDouble(out, values[i]);
        }
        out << ']';
    };
    out << ",\"filtered_m\":";
    array(r.filtered);
    out << ",\"raw_m\":";
    array(r.unfiltered);
    out << "}\n";
}

// One altitude in metres per line; blank lines are skipped.
bool ReadSeries(const std::string& path, std::vector<int32_t>& centimetres, int language, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << text::CannotOpenFile.Pick(language) << path << "\n";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        std::string value = line.substr(start);
        for (char& c : value)
            if (c == ',') c = '.';
        std::istringstream parse(value);
        parse.imbue(std::locale::classic());
        double metres = 0;
        if (!(parse >> metres) || !parse.eof()) {
            err << kBadSeriesLine.Pick(language) << number << ": " << line << "\n";
            return false;
        }
        centimetres.push_back(TruncToInt32(std::round(metres * 100.0)));
    }
    return true;
}

int RunFilter(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const bool compare = args.Flag("--compare");
    const auto temperature = args.Option("--temp");
    const auto series = args.Option("--series");
    const auto rate = args.Option("--rate");
    if (auto unknown = args.UnknownOption()) return UsageError(kFilter, "unknown option " + *unknown, err);
    const int language = args.LanguageIndex();

    if (series) {
        if (!args.Rest().empty() || compare || temperature) return UsageError(kFilter, "--series takes no FILE, --compare or --temp", err);
        if (!rate) return UsageError(kFilter, "--series needs --rate R", err);
        int64_t r = 0;
        if (!ParseInteger(*rate, r) || r < 0) return UsageError(kFilter, "--rate takes a whole number of samples per 10 s", err);
        std::vector<int32_t> centimetres;
        if (!ReadSeries(*series, centimetres, language, err)) return kExitFailure;
        centimetres.push_back(kSeriesEnd);
        Print(filter::FilterFlightSeries(centimetres, static_cast<unsigned>(r)), json, out);
        return kExitOk;
    }
    if (rate) return UsageError(kFilter, "--rate goes with --series", err);
    if (args.Rest().size() != 1) return UsageError(kFilter, "one measurement file expected", err);

    FlightState flights;
    HeaderTexts header;
    if (const int rc = LoadFlightFile(flights, language, args.Rest()[0], compare, header, err); rc != 0) return rc;
    if (temperature) {
        if (const int rc = ApplyTypedTemperature(flights, language, *temperature, compare, err); rc != 0) return rc;
    }
    // The field holds what the temperature entry left in it; a flight too short to filter prints
    // the "not filtered" result, as the button leaves the fields.
    const std::string field = std::to_string(static_cast<int>(flights.Work.FlightTemperature));
    const auto which = compare ? commands::WhichFlight::Compare : commands::WhichFlight::Current;
    Print(commands::FilterFlight(flights, which, field).value_or(filter::FilteredFlight{}), json, out);
    return kExitOk;
}

} // namespace
} // namespace alt::cli
