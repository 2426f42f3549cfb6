#include "app/cli_flight_file.h"

#include <ostream>
#include <vector>

#include "commands/flight_commands.h"
#include "commands/flight_plausibility.h"
#include "commands/saved_flight.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"

namespace alt::cli {

int LoadFlightFile(FlightState& flights, Language languageIndex, const std::string& path, const FileLoad& how,
                   HeaderTexts& header, std::ostream& err) {
    std::vector<uint8_t> bytes;
    const files::FileOutcome read = files::ReadInput(path, files::kMaxMeasurementFileBytes, bytes);
    if (read != files::FileOutcome::Done) {
        err << files::ReadProblem(read).Pick(languageIndex) << path << "\n";
        return 1;
    }
    // No altimeter was asked, so the model is the one a fresh start knows.
    constexpr uint8_t kNoModel = 0;
    // Standard input has no sidecar; a file is shown as the window shows it, with its own.
    const commands::SavedFlight saved =
        path == "-" ? commands::SavedFlight{} : commands::ReadSavedFlight(path, bytes);
    const commands::SavedLoad load = commands::LoadSavedFlight(
        flights, how.asComparison ? commands::WhichFlight::Compare : commands::WhichFlight::Current, bytes,
        kNoModel, saved, how.sidecarTemperature);
    // The rule of the window's "Load anyway?" and of the contest table's rows, on the bytes as a bare
    // file decodes: the load just made when it decoded them so (a sidecar's rate changes no altitude),
    // else a decode of its own.
    if (how.refuseNoFlight) {
        const bool decodedAsBare = !how.asComparison && !load.recomputed && flights.AltitudeFormula == 1;
        const commands::FlightDoubt doubt =
            decodedAsBare ? commands::DoubtAboutDecodedFlight(bytes, flights, load.outcome)
                          : commands::DoubtAboutFlight(bytes);
        if (const TextPair* reason = commands::DoubtText(doubt)) {
            err << path << ": " << reason->Pick(languageIndex) << text::ForceLoadsIt.Pick(languageIndex)
                << "\n";
            return 1;
        }
    }
    header = commands::DescribeLoadedHeader(flights.Work, load.readAs, kNoModel, languageIndex);
    if (load.outcome != commands::LoadOutcome::Loaded) {
        // Named even when it is the only file: the message alone does not say which file has none.
        err << text::NoMeasurement.Pick(languageIndex) << path << "\n";
        return 1;
    }
    if (load.changed) err << text::SidecarUsed.Pick(languageIndex) << files::SidecarPath(path) << "\n";
    return 0;
}

std::string TemperatureFieldAfterTyping(const std::string& typed) {
    std::string field;
    for (const char key : typed) {
        if (!commands::AcceptTemperatureKey(key, field)) continue;
        if (key == commands::kKeyBackspace) {
            if (!field.empty()) field.pop_back();
        } else if (key != commands::kKeyEnter) {
            field += key;
        }
    }
    return field;
}

// The text given is read as a number, and must be what the field would hold after typing it: the
// field's key filter keeps only three characters ("1e308" would become 130 degrees, "0012" 1).
bool TemperatureAccepted(const std::string& typed) {
    const auto value = commands::TypedTemperature(typed);
    return value && commands::TypedTemperature(TemperatureFieldAfterTyping(typed)) == value;
}

int ApplyTypedTemperature(FlightState& flights, Language languageIndex, const std::string& typed,
                          bool comparison, std::ostream& err) {
    const std::string field = TemperatureFieldAfterTyping(typed);
    if (!TemperatureAccepted(typed)) {
        err << text::WrongTemperature.Pick(languageIndex) << "\n";
        return 2;
    }
    commands::RecomputeFlight(
        flights, comparison ? commands::WhichFlight::Compare : commands::WhichFlight::Current, field);
    return 0;
}

int LoadFlightAtTemperature(FlightState& flights, Language languageIndex, const std::string& path,
                            FileLoad how, const std::optional<std::string>& typed, HeaderTexts& header,
                            std::ostream& err) {
    // A temperature given goes in place of the sidecar's.
    how.sidecarTemperature = !typed;
    const int status = LoadFlightFile(flights, languageIndex, path, how, header, err);
    if (status != 0 || !typed) return status;
    return ApplyTypedTemperature(flights, languageIndex, *typed, how.asComparison, err);
}

int CheckTemperatureForFiles(std::size_t files, const std::optional<std::string>& typed,
                             Language languageIndex, std::ostream& err) {
    if (files <= 1 || !typed || TemperatureAccepted(*typed)) return 0;
    err << text::WrongTemperature.Pick(languageIndex) << "\n";
    return 2;
}

} // namespace alt::cli
