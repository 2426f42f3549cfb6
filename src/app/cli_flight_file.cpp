#include "app/cli_flight_file.h"

#include <ostream>

#include "core/flight_series.h"
#include "core/state.h"
#include "core/texts.h"
#include "files/measurement_file.h"
#include "ui/logic/temperature_entry.h"

namespace alt::cli {

Answer CollectingPrompts::Message(const std::string& text, const std::string&, Buttons) {
    messages.push_back(text);
    return Answer::Ok;
}

int LoadFlightFile(ProgramState& state, const std::string& path, bool asComparison, std::ostream& err) {
    std::vector<uint8_t> bytes;
    if (!files::ReadFileBytes(path, files::kMaxMeasurementFileBytes, bytes)) {
        err << text::CannotOpenFile.Pick(state.LanguageIndex) << path << "\n";
        return 1;
    }
    CollectingPrompts prompts;
    const auto outcome = asComparison ? files::LoadCompareImage(state, bytes, files::FileNameOnly(path), prompts)
                                      : files::LoadMeasurementImage(state, bytes, files::FileNameOnly(path), prompts);
    if (outcome != files::LoadOutcome::Loaded) {
        for (const auto& m : prompts.messages) err << m << "\n";
        return 1;
    }
    return 0;
}

int ApplyTypedTemperature(ProgramState& state, const std::string& typed, bool comparison, std::ostream& err) {
    std::string field;
    for (const char key : typed) {
        if (!ui::AcceptTemperatureKey(key, field)) continue;
        if (key == ui::kKeyBackspace) {
            if (!field.empty()) field.pop_back();
        } else if (key != ui::kKeyEnter) {
            field += key;
        }
    }
    int64_t value = 0;
    if (!ParseInteger(field, value) || value == 65535) {
        err << text::WrongTemperature.Pick(state.LanguageIndex) << "\n";
        return 2;
    }
    if (comparison) {
        state.Fields.E_TempPor.text = field;
        state.CompareFlight.Restore(state, &state.Fields.E_TempPor.text);
        BuildCompareSeries(state, state.CompareByteCount);
    } else {
        state.Fields.E_TempGl.text = field;
        state.Chart.Series(1).Clear();
        state.Chart.Series(2).Clear();
        state.MainFlight.Restore(state, &state.Fields.E_TempGl.text);
        BuildFlightSeries(state, state.DataWordCount);
    }
    return 0;
}

} // namespace alt::cli
