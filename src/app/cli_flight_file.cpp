#include "app/cli_flight_file.h"

#include <ostream>
#include <vector>

#include "commands/flight_commands.h"
#include "core/texts.h"
#include "files/measurement_file.h"

namespace alt::cli {

int LoadFlightFile(FlightState& flights, int languageIndex, const std::string& path, bool asComparison,
                   HeaderTexts& header, std::ostream& err) {
    std::vector<uint8_t> bytes;
    if (!files::ReadFileBytes(path, files::kMaxMeasurementFileBytes, bytes)) {
        err << text::CannotOpenFile.Pick(languageIndex) << path << "\n";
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
    return commands::TypedTemperature(typed) && commands::TypedTemperature(TemperatureFieldAfterTyping(typed));
}

int ApplyTypedTemperature(FlightState& flights, int languageIndex, const std::string& typed, bool comparison,
                          std::ostream& err) {
    const std::string field = TemperatureFieldAfterTyping(typed);
    if (!TemperatureAccepted(typed)) {
        err << text::WrongTemperature.Pick(languageIndex) << "\n";
        return 2;
    }
    commands::RecomputeFlight(flights, comparison ? commands::WhichFlight::Compare : commands::WhichFlight::Current,
                              field);
    return 0;
}

} // namespace alt::cli
