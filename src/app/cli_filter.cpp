// altimetr-cli filter: the Filter button of a flight, or the filter on a series from any logger.
#include <memory>
#include <ostream>
#include <sstream>

#include "app/cli.h"
#include "app/cli_batch.h"
#include "app/cli_flight_file.h"
#include "app/json_object_writer.h"
#include "app/robust_apex_report.h"
#include "app/terminal_text.h"
#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/format.h"
#include "core/texts.h"
#include "files/series_file.h"
#include "platform/memory_tuning.h"

namespace alt::cli {
namespace {

// Declared ahead because kFilter holds the function and the function passes kFilter to UsageError.
int RunFilter(Args& args, std::ostream& out, std::ostream& err);

const Command kFilter{
    "filter",
    "filter FILE... [--json] [--temp T] [--compare] [--force] | filter --series FILE --rate R [--json]",
    "Runs the filter as the flight's Filter button does and prints the estimated maximum as the\n"
    "maximum field shows it, the confidence (-1 not filtered, 0 doubtful, 1 plausible, 2 confirmed)\n"
    "and the number of samples that spike removal replaced. FILE is a regular file, or - for standard\n"
    "input; a file's sidecar counts as in info.\n\n"
    "  --compare      filter the file as the comparison flight, as its own Filter button does\n"
    "  --force        filter bytes that do not look like a flight too (else: a message, exit 1)\n"
    "  --temp T       flight temperature as typed into the temperature field and confirmed with Enter\n"
    "                 (a whole number of degrees from -60 to 60, not 0012: the field keeps three\n"
    "                 characters), in place of the sidecar's\n"
    "  --series FILE  a series from any logger: one altitude in metres per line (the CSV export's\n"
    "                 format, '.' or ',' as decimal mark), at least one and at most 10 million values,\n"
    "                 each within 100 km of 0; - reads standard input\n"
    "  --rate R       the series' sampling rate in samples per 10 seconds, 1 to 100000 (a series\n"
    "                 faster than 1000 samples per second is filtered as means of consecutive samples)\n"
    "  --json         one JSON object: value_m, value_text, confidence, spikes_replaced, robust_apex,\n"
    "                 filtered_m, raw_m (every number as the shortest text that reads back as the same\n"
    "                 double)\n\n"
    "Beside the filter's value it prints a second estimate, the robust apex, with the half-width of an\n"
    "interval meant to hold the true apex 95 % of the time and the doubts that apply (\"Robust apex:\n"
    "198.1 m \u00b1 0.4 m\"; in JSON \"robust_apex\": {\"value_m\", \"band_m\", \"doubts\": [code, ...]}, "
    "null\n"
    "when there is nothing to estimate). The doubts' codes:\n"
    "  spike_near_apex        readings at the apex stand far above the climb and descent around it\n"
    "  dip_near_apex          a dip at the apex (an ejection pulse) was bridged or looks hidden\n"
    "  wild_readings          a stretch too wild to trust at the apex; the apex is bridged over it\n"
    "  slow_climb             the top is flat within its band for more than 6 s\n"
    "  few_samples            under 5 samples a second, or few readings kept at the apex\n"
    "  record_ends_near_apex  the record stops before the descent shows\n"
    "  unsteady_ground        the readings on the ground before the launch wander\n\n"
    "Several measurement files are filtered side by side on the processor's cores and printed in the\n"
    "order given: each file's block after a line \"==> FILE <==\", or with --json one JSON array of the\n"
    "objects, each with a \"file\" key first and, for a file that failed, only an \"error\" key beside\n"
    "it. A failed file does not stop the others; the exit status is then 1.",
    RunFilter};
// Must stay below kFilter, since statics of one file are initialised in order.
const Registrar kRegisterFilter(kFilter);

// About what the filter's buffers take per sample of the series, both passes.
constexpr std::size_t kFilterBytesPerSample = 160;

// `samplesPer10s` is the rate of the series, for the robust apex estimated beside the filter's value.
void Print(const filter::FilteredFlight& r, uint32_t samplesPer10s, bool json, Language language,
           std::ostream& out) {
    // Formatted once for both outputs. The JSON carries this text beside the exact number, so a
    // reader can have the value as shown or as computed.
    const std::string text = FormatOneDecimal(r.value);
    // The rate comes in samples per 10 seconds and the estimate wants samples per second: 1000
    // becomes 100. It works on the unfiltered series, so it does not depend on what the filter
    // replaced.
    analysis::RobustApexOptions options;
    options.samplesPerSecond = samplesPer10s * 0.1;
    const analysis::RobustApex robust = analysis::ComputeRobustApex(r.unfiltered, options);
    if (!json) {
        out << "Maximum:          " << text << " m\n"
            << "Confidence:       " << r.confidence << "\n"
            << "Spikes replaced:  " << r.spikesReplaced << "\n";
        // 18 is also the column where the values above begin: "Spikes replaced:" has 16 characters
        // and two spaces follow.
        PrintRobustApexText(out, robust, language, 18);
        return;
    }
    // The keys are written in the order of these calls. The two series are part of the JSON alone;
    // the text output leaves them out.
    JsonObjectWriter object(out);
    object.Number("value_m", r.value);
    object.Value("value_text", text);
    object.Value("confidence", r.confidence);
    object.Value("spikes_replaced", r.spikesReplaced);
    object.Value("robust_apex", RobustApexJson(robust));
    object.Numbers("filtered_m", r.filtered);
    object.Numbers("raw_m", r.unfiltered);
    object.Close();
    out << "\n";
}

// The series of `path`, or false with the reason on `err`.
bool ReadSeries(const std::string& path, std::vector<int32_t>& centimetres, Language language,
                std::ostream& err) {
    // The whole outcome comes back in one object: the values when all went well, else the problem,
    // with line and echo for the problems that concern a single line.
    files::SeriesFile series = files::ReadSeriesFile(path);
    // For problems tied to one line of the input: gives its number and its text. That text comes
    // from the file, so it goes through TerminalSafe before it is printed.
    const auto line = [&](const TextPair& message) {
        err << message.Pick(language) << series.line << ": " << TerminalSafe(series.echo) << "\n";
    };
    // There is no default case, so a compiler that warns about switches can point out a newly
    // added problem that has no message.
    switch (series.problem) {
    case files::SeriesProblem::None:
        // Moved rather than copied, since a series may hold millions of values. The caller's
        // vector is touched in this case alone.
        centimetres = std::move(series.centimetres);
        return true;
    case files::SeriesProblem::CannotOpen:
        err << text::CannotOpenFile.Pick(language) << path << "\n";
        break;
    case files::SeriesProblem::NotRegularFile:
        err << text::InputNotRegular.Pick(language) << path << "\n";
        break;
    case files::SeriesProblem::BadLine:
        line(text::BadSeriesLine);
        break;
    case files::SeriesProblem::OutOfRange:
        line(text::SeriesOutOfRange);
        break;
    case files::SeriesProblem::TooLong:
        err << text::SeriesTooLong.Pick(language) << path << "\n";
        break;
    case files::SeriesProblem::Empty:
        err << text::SeriesEmpty.Pick(language) << path << "\n";
        break;
    }
    // Each case but None ends here with its message already written, so the caller has only to
    // return the failure status.
    return false;
}

// Serves two modes. The options of both are taken first, so a wrong mixture gets its own message.
// With --series one series is read, filtered and printed here; otherwise the files go through the
// batch runner, which calls the work below for each of them.
int RunFilter(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    const bool compare = args.Flag("--compare");
    const auto temperature = args.Option("--temp");
    const auto series = args.Option("--series");
    const auto rate = args.Option("--rate");
    FileLoad how;
    // Must agree with the choice of WhichFlight in the work below: both follow --compare, so that
    // the flight filtered is the one that was loaded.
    how.asComparison = compare;
    // Bytes that do not look like a flight are refused unless --force is given, hence the
    // negation.
    how.refuseNoFlight = !args.Flag("--force");
    if (auto problem = args.UsageProblem()) return UsageError(kFilter, *problem, err);
    const Language language = args.LanguageIndex();

    // This branch returns by itself on every path, so nothing below has to think of a series.
    if (series) {
        if (!args.Rest().empty() || compare || temperature)
            return UsageError(kFilter, "--series takes no FILE, --compare or --temp", err);
        if (!rate) return UsageError(kFilter, "--series needs --rate R", err);
        int64_t r = 0;
        // Parsed into 64 bits and checked before the casts below, so the narrowing to 32 bits
        // cannot change the rate. 0, 100001 and words that are not numbers end here.
        if (!ParseInteger(*rate, r) || r < 1 || r > filter::kMaxSeriesRate)
            return UsageError(kFilter, "--rate takes a whole number of samples per 10 s from 1 to 100000",
                              err);
        std::vector<int32_t> centimetres;
        // The reason is already on err when this fails.
        if (!ReadSeries(*series, centimetres, language, err)) return kExitFailure;
        // The filter's buffers for a series this long, resident in one go rather than page by page.
        platform::PrefaultHeap(kFilterBytesPerSample *
                               std::min(centimetres.size(), filter::kMaxFilteredSamples));
        // The end mark is added after the values were counted for the buffers, so it is not part
        // of that count. It must be the last element when the filter gets the series.
        centimetres.push_back(kSeriesEnd);
        Print(filter::FilterFlightSeries(centimetres, static_cast<unsigned>(r)), static_cast<uint32_t>(r),
              json, language, out);
        return kExitOk;
    }
    // A rate without a series is refused rather than ignored, since a measurement file brings its
    // own sampling rate.
    if (rate) return UsageError(kFilter, "--rate goes with --series", err);
    const std::vector<std::string>& paths = args.Rest();
    if (paths.empty()) return UsageError(kFilter, "a measurement file expected", err);
    // Checked once for the whole command, before a file is loaded; a status other than 0 ends the
    // command.
    if (const int status = CheckTemperatureForFiles(paths.size(), temperature, language, err)) return status;
    how.oneOfSeveral = paths.size() > 1;

    // Files are filtered side by side, so each call makes its own FlightState and writes only to
    // the streams it is given. What it captures by reference is shared between the calls and must
    // only be read.
    const FileWork work = Streamed([&](const std::string& path, std::ostream& o, std::ostream& e) {
        auto flights = std::make_unique<FlightState>();
        HeaderTexts header;
        // On failure the reason is on e and nothing is printed to o; the status goes back to the
        // runner.
        const int status = LoadFlightAtTemperature(*flights, language, path, how, temperature, header, e);
        if (status == 0) {
            // The field holds what the temperature entry left in it; a flight too short to filter prints
            // the "not filtered" result, as the button leaves the fields.
            const std::string field = std::to_string(static_cast<int>(flights->Work.FlightTemperature));
            const auto which = compare ? commands::WhichFlight::Compare : commands::WhichFlight::Current;
            // No result becomes a default FilteredFlight, so a file that loaded still gets its
            // block or JSON object and status 0.
            const filter::FilteredFlight filtered =
                commands::FilterFlight(*flights, which, field).value_or(filter::FilteredFlight{});
            // The loaded flight's rate is passed on in samples per 10 seconds, as Print expects.
            Print(filtered, flights->Work.SamplingRate, json, language, o);
        }
        return status;
    });
    // One file and several take the same way; the format decides how the results are laid out.
    return RunForFiles(paths, work, json ? BatchFormat::Json : BatchFormat::Text, out, err);
}

} // namespace
} // namespace alt::cli
