#include "app/cli_flight_file.h"

#include <ostream>
#include <vector>

#include "commands/flight_commands.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "files/measurement_file.h"

namespace alt::cli {

int LoadFlightFile(FlightState& flights, Language languageIndex, const std::string& path, bool asComparison,
                   HeaderTexts& header, std::ostream& err) {
    std::vector<uint8_t> bytes;
    const files::FileOutcome read = files::ReadInput(path, files::kMaxMeasurementFileBytes, bytes);
    if (read != files::FileOutcome::Done) {
        err << files::ReadProblem(read).Pick(languageIndex) << path << "\n";
        return 1;
    }
    // No altimeter was asked, so the model is the one a fresh start knows.
    constexpr uint8_t kNoModel = 0;
    const auto outcome = asComparison ? commands::LoadCompareFlight(flights, bytes, kNoModel)
                                      : commands::LoadCurrentFlight(flights, bytes, kNoModel);
    header = DescribeHeader(flights.Work, HeaderRules::File(), kNoModel, languageIndex);
    if (outcome != commands::LoadOutcome::Loaded) {
        err << text::NoMeasurement.Pick(languageIndex) << "\n";
        return 1;
    }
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

// The text given must itself be the temperature: the field's key filter would keep only its first
// characters ("1e308" would become 130 degrees).
bool TemperatureAccepted(const std::string& typed) {
    return commands::TypedTemperature(typed) &&
           commands::TypedTemperature(TemperatureFieldAfterTyping(typed));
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
                            bool asComparison, const std::optional<std::string>& typed, HeaderTexts& header,
                            std::ostream& err) {
    const int status = LoadFlightFile(flights, languageIndex, path, asComparison, header, err);
    if (status != 0 || !typed) return status;
    return ApplyTypedTemperature(flights, languageIndex, *typed, asComparison, err);
}

int CheckTemperatureForFiles(std::size_t files, const std::optional<std::string>& typed,
                             Language languageIndex, std::ostream& err) {
    if (files <= 1 || !typed || TemperatureAccepted(*typed)) return 0;
    err << text::WrongTemperature.Pick(languageIndex) << "\n";
    return 2;
}

} // namespace alt::cli
