/*
 * Fills the window's model from the stored parameters at start and writes those parameters back at
 * close.
 */
#include "ui/logic/window_model.h"

#include "core/language.h"
#include "files/settings_store.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/language.h"

namespace alt::ui {

void ConstructMainWindow(MainWindowModel& model, std::optional<Language> languageOverride) {
    model.store.ParameterFilePath();
    model.params = model.store.ReadParameterFile();

    // One stored flag sets both the menu mark and the curve, so they start in agreement.
    const bool acceleration = model.params.AccelerationShown != 0;
    model.menu.Przyspieszenie1 = acceleration;
    model.chart.Series(2).active = acceleration;

    // The language must be chosen before ApplyLanguage runs; the override goes into LanguageIndex,
    // not into params.
    model.LanguageIndex = languageOverride.value_or(LanguageFromStored(model.params.LanguageSetting));
    model.flights.AltitudeFormula = model.params.AltitudeFormula;
    ReadChartOptions(model);
    ApplyLanguage(model);

    model.chart.Series(1).Clear();
    model.flights.Work.FlightTemperature = 20.0f;
    model.chart.Invalidate();
}

void StoreSettingsAtClose(MainWindowModel& model) {
    model.store.WriteParameterFile(model.params);
}

} // namespace alt::ui
