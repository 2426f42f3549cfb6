#include "ui/logic/temperature_entry.h"

#include "core/flight_series.h"
#include "core/texts.h"
#include "ui/logic/filter_buttons.h"

namespace alt::ui {

namespace {

// The field read as a whole number; anything else counts as 65535, which is refused.
int64_t TemperatureOf(const std::string& text) {
    int64_t value = 0;
    return ParseInteger(text, value) ? value : 65535;
}

} // namespace

bool AcceptTemperatureKey(char key, const std::string& fieldText) {
    if (key >= '0' && key <= '9') return fieldText.size() < 3;
    return key == '-' || key == kKeyBackspace || key == kKeyEnter;
}

void TemperatureEnter(MainWindowModel& model, WhichFlight flight) {
    ProgramState& s = model.state;
    const bool current = flight == WhichFlight::Current;
    if (current ? s.DataWordCount == 0 : s.CompareByteCount == 0) return;

    const std::string& field = current ? s.Fields.E_TempGl.text : s.Fields.E_TempPor.text;
    if (TemperatureOf(field) == 65535) {
        model.prompts.Message(text::WrongTemperature.Pick(s.LanguageIndex),
                              text::CaptionProblem.Pick(s.LanguageIndex), Buttons::Ok);
        return;
    }
    if (current) {
        s.Chart.Series(1).Clear();
        s.Chart.Series(2).Clear();
        s.Chart.left.minimum = 0;
        s.Chart.left.automatic = false;
        s.Chart.left.automaticMaximum = false;
        s.Chart.left.automaticMinimum = true;
        s.MainFlight.Restore(s, &field);
        const bool wasFiltered = s.MainFiltered;
        BuildFlightSeries(s, s.DataWordCount);
        if (wasFiltered) FilterCurrentFlight(model);
    } else {
        s.CompareFlight.Restore(s, &field);
        const bool wasFiltered = s.CompareFiltered;
        BuildCompareSeries(s, s.CompareByteCount);
        if (wasFiltered) FilterCompareFlight(model);
    }
    s.Chart.Invalidate();
}

} // namespace alt::ui
