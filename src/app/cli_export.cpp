// altimetr-cli export: the CSV of the current flight's altitudes, byte for byte as the window writes it.
#include <clocale>
#include <fstream>
#include <ostream>

#include "app/cli.h"
#include "app/cli_flight_file.h"
#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/texts.h"
#include "files/measurement_file.h"

namespace alt::cli {
namespace {

int RunExport(Args& args, std::ostream& out, std::ostream& err);

const Command kExport{"export", "export FILE [-o OUT] [--decimal-mark .|,]",
                      "Writes the altitudes of a measurement file as CSV: one altitude in metres per line, one\n"
                      "decimal, CR LF after every line. Without -o the CSV goes to standard output.\n\n"
                      "  -o OUT              the CSV file (written whole or not at all)\n"
                      "  --decimal-mark .|,  the decimal mark; default: the one of the user's locale",
                      RunExport};
const Registrar kRegisterExport(kExport);

char LocaleDecimalMark() {
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* conv = std::localeconv();
    const char mark = (conv && conv->decimal_point && conv->decimal_point[0] == ',') ? ',' : '.';
    std::setlocale(LC_NUMERIC, "C");
    return mark;
}

int RunExport(Args& args, std::ostream& out, std::ostream& err) {
    const auto output = args.Option("-o");
    const auto mark = args.Option("--decimal-mark");
    if (auto unknown = args.UnknownOption()) return UsageError(kExport, "unknown option " + *unknown, err);
    if (args.Rest().size() != 1) return UsageError(kExport, "one measurement file expected", err);
    if (mark && *mark != "." && *mark != ",") return UsageError(kExport, "--decimal-mark takes . or ,", err);
    const int language = args.LanguageIndex();
    FlightState flights;
    HeaderTexts header;
    if (const int rc = LoadFlightFile(flights, language, args.Rest()[0], false, header, err); rc != 0) return rc;
    if (flights.Main.SeriesLength <= 0) {
        err << text::NoData.Pick(language) << "\n";
        return kExitFailure;
    }
    const std::string csv = commands::CsvText(flights, mark ? (*mark)[0] : LocaleDecimalMark());
    if (!output) {
        out << csv;
        return kExitOk;
    }
    if (!files::WriteFileAtomically(*output, {reinterpret_cast<const uint8_t*>(csv.data()), csv.size()})) {
        err << text::CannotWriteFile.Pick(language) << *output << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace
} // namespace alt::cli
