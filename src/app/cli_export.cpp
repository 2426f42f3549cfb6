// altimetr-cli export: the CSV of the current flight's altitudes, byte for byte as the window writes it.
#include <clocale>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <utility>

#include "app/cli.h"
#include "app/cli_batch.h"
#include "app/cli_flight_file.h"
#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/measurement_file.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"

namespace alt::cli {
namespace {

// Exports altitudes as CSV, from one file to standard output or a named file, or from several
// files into a folder. The handler first settles all that concerns the whole run: option
// conflicts, clashing target names, targets that are also inputs, and the decimal mark. Only then
// does it hand a per-file function to the one-file or the many-file runner. That function loads,
// formats and writes one flight, and returns its output, errors and status instead of printing
// them. The checks must stay ahead of the runners, because files are written as soon as the work
// starts.
int RunExport(Args& args, std::ostream& out, std::ostream& err);

const Command kExport{
    "export",
    "export FILE [-o OUT] [--decimal-mark .|,] [--force] | export FILE... --output-dir DIR [--decimal-mark "
    ".|,] "
    "[--force]",
    "Writes the altitudes of a measurement file as CSV: one altitude in metres per line, one\n"
    "decimal, CR LF after every line. Without -o the CSV goes to standard output. FILE is a regular\n"
    "file, or - for standard input; a file's sidecar counts as in info.\n\n"
    "  -o OUT              the CSV file (written whole or not at all; a device, FIFO or folder is not\n"
    "                      replaced, nor the measurement file itself)\n"
    "  --output-dir DIR    write each file's CSV into the folder DIR as NAME.csv, NAME being the\n"
    "                      file's name without its extension (flights/f1.alt -> DIR/f1.csv); needed for\n"
    "                      several files, which are exported side by side on the processor's cores\n"
    "  --decimal-mark .|,  the decimal mark; default: the one of the user's locale\n"
    "  --force             export bytes that do not look like a flight too (else: a message, exit 1,\n"
    "                      as info and filter)\n\n"
    "A file that fails is reported and does not stop the others; the exit status is then 1. Two files\n"
    "that would write the same CSV are refused before anything is written.",
    RunExport};
const Registrar kRegisterExport(kExport);

char LocaleDecimalMark() {
    // The empty name selects the user's own locale for numbers; without this call the process
    // would still report the mark of the locale already set, by default "C" with its point.
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* conv = std::localeconv();
    // Any mark but a comma falls back to a point, as does a missing one, so the result is one of
    // the two values that --decimal-mark accepts.
    const char mark = (conv && conv->decimal_point && conv->decimal_point[0] == ',') ? ',' : '.';
    // Back to "C" once the mark is copied out; otherwise number formatting and parsing through the
    // C library would follow the user's locale for the rest of the run.
    std::setlocale(LC_NUMERIC, "C");
    return mark;
}

// DIR/NAME.csv for a measurement file, joined as text: the names stay UTF-8 (a path object would take
// them through Windows' ANSI code page, where Polish letters are lost).
std::string CsvPathIn(const std::string& folder, const std::string& path) {
    std::string name = files::FileNameOnly(path);
    const auto dot = name.rfind('.');
    // Only the last extension goes: b.tar.gz becomes b.tar, then b.tar.csv. A dot in first place
    // is part of the name, so .alt becomes .alt.csv and not a bare .csv.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    // With an empty folder the join below would yield "/f1.csv", a path at the root, instead of a
    // relative name.
    if (folder.empty()) return name + ".csv";
#ifdef _WIN32
    const bool separated = folder.back() == '/' || folder.back() == '\\';
#else
    const bool separated = folder.back() == '/';
#endif
    return folder + (separated ? "" : "/") + name + ".csv";
}

int RunExport(Args& args, std::ostream& out, std::ostream& err) {
    auto output = args.Option("-o");
    const auto folder = args.Option("--output-dir");
    const auto mark = args.Option("--decimal-mark");
    const bool force = args.Flag("--force");
    if (auto problem = args.UsageProblem()) return UsageError(kExport, *problem, err);
    const std::vector<std::string>& paths = args.Rest();
    if (paths.empty()) return UsageError(kExport, "a measurement file expected", err);
    if (output && folder) return UsageError(kExport, "-o and --output-dir exclude each other", err);
    if (paths.size() > 1 && !folder) return UsageError(kExport, "several files need --output-dir DIR", err);
    if (mark && *mark != "." && *mark != ",") return UsageError(kExport, "--decimal-mark takes . or ,", err);
    if (folder) {
        if (folder->empty()) return UsageError(kExport, "--output-dir needs a folder", err);
        std::set<std::string> targets;
        for (const auto& path : paths) {
            if (path == files::kStandardInput)
                return UsageError(kExport, "standard input has no name for --output-dir; use -o", err);
            if (!targets.insert(CsvPathIn(*folder, path)).second)
                return UsageError(kExport, "two files would write " + CsvPathIn(*folder, path), err);
        }
    }
    const Language language = args.LanguageIndex();
    // A CSV written over a flight (export X -o X) would lose it: refused before anything is written.
    // The inputs are known by the file they lead to, so that thousands of files cost one look each.
    std::set<std::pair<std::uint64_t, std::uint64_t>> inputs;
    for (const auto& input : paths) {
        const auto identity = input == files::kStandardInput ? platform::IdentityOfStandardInput()
                                                             : platform::IdentityOf(input);
        if (identity) inputs.emplace(identity->device, identity->file);
    }
    for (const auto& path : paths) {
        const std::optional<std::string> target = folder ? CsvPathIn(*folder, path) : output;
        if (!target) continue;
        const auto identity = platform::IdentityOf(*target);
        if (identity && inputs.count({identity->device, identity->file}) != 0) {
            err << text::OutputIsInput.Pick(language) << *target << "\n";
            return kExitFailure;
        }
    }
    // Read once, before any thread runs: the locale calls are not safe beside other threads.
    const char decimalMark = mark ? (*mark)[0] : LocaleDecimalMark();
    // Several CSVs into one folder: the files written at about the same time reach the disc in one
    // flush, each still on the disc before it counts as written.
    std::optional<platform::JoinedFlushes> joined;
    if (folder && paths.size() > 1) joined.emplace(*folder);

    const FileWork work = [&](const std::string& path) {
        FileOutput result;
        std::ostringstream e;
        auto flights = std::make_unique<FlightState>();
        flights->MainCurves = ChartCurves::AltitudesOnly; // the CSV reads the altitudes alone
        HeaderTexts header;
        FileLoad how;
        how.oneOfSeveral = paths.size() > 1;
        // The rule of info, filter, evidence and the window's "Load anyway?".
        how.refuseNoFlight = !force;
        result.status = LoadFlightFile(*flights, language, path, how, header, e);
        if (result.status == 0 && flights->Main.SeriesLength <= 0) {
            e << text::NoData.Pick(language) << "\n";
            result.status = kExitFailure;
        }
        if (result.status == 0) {
            std::string csv = commands::CsvText(*flights, decimalMark);
            const std::optional<std::string> target = folder ? CsvPathIn(*folder, path) : output;
            const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(csv.data()), csv.size()};
            if (!target) {
                result.out = std::move(csv);
            } else if (const files::FileOutcome written =
                           joined ? joined->Replace(*target, bytes) : files::ReplaceFile(*target, bytes);
                       written != files::FileOutcome::Done) {
                e << files::WriteProblem(written).Pick(language) << *target << "\n";
                result.status = kExitFailure;
            }
        }
        result.err = std::move(e).str();
        return result;
    };
    if (paths.size() == 1) return RunForOneFile(paths[0], work, out, err);
    return RunForEachFile(paths, work, BatchFormat::Quiet, out, err);
}

} // namespace
} // namespace alt::cli
