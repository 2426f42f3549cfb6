/*
 * Switches the window's language and refills its captions. The menu commands call SwitchLanguage,
 * which sets both the stored setting and the index in use, has ApplyLanguage copy the matching
 * half of each text pair into the model, and finally writes the parameter file. ApplyLanguage
 * saves nothing, so it can also run alone for the language already set.
 */
#include "ui/logic/language.h"

#include "core/texts.h"
#include "files/settings_store.h"
#include "ui/logic/contest_journal.h"

namespace alt::ui {

void SwitchLanguage(MainWindowModel& model, Language languageIndex) {
    model.params.LanguageSetting = StoredLanguage(languageIndex);
    // Must precede ApplyLanguage, which takes the language from the model; set later, the captions
    // would come out in the previous one.
    model.LanguageIndex = languageIndex;
    ApplyLanguage(model);
    MarkUnexplainedRows(model); // the panel's marks in the new language
    model.store.WriteParameterFile(model.params);
}

void ApplyLanguage(MainWindowModel& model) {
    // Any stored value other than 0 selects the English texts, so no text outside the pairs is read.
    const Language lang = model.LanguageIndex;
    auto pick = [lang](const TextPair& pair) { return std::string(pair.Pick(lang)); };
    WindowTexts& t = model.texts;
    MainWindowFields& f = model.fields;

    // The menus take their texts from the window's menu table.
    t.BZerowanie = pick(caption::Reset);
    t.B_Odczyt_Altimetru = pick(caption::ReadAltimeter);
    t.GBDysk_ZapisOdczyt = pick(caption::DiscGroup);
    t.BZapisz = pick(caption::SaveFlight);
    t.BOdczyt = pick(caption::LoadFlight);
    // The groups of the current and the comparison flight have labels of their own, filled in
    // pairs from one caption.
    t.LTemp1 = t.LTemp2 = pick(caption::Temperature);
    t.LProbk1 = t.LProbk2 = pick(caption::Sampling);
    t.LZaw1 = t.LZaw2 = pick(caption::CompetitorNo);
    t.L_NumSer1 = t.L_NumSer2 = pick(caption::SerialNo);
    t.B_Porownanie = pick(caption::Comparison);
    f.GroupB_AltCaption = pick(caption::Altimeter);
    f.GroupB_PorCaption = pick(caption::File);
    t.WindowCaption = pick(caption::WindowTitle);
    t.B_Filtr = pick(text::FilterButton);
    t.Maximum = pick(text::MaximumLabel);
    t.Minimum = pick(text::MinimumLabel);
    f.E_PobDan.text = pick(caption::LoadingData);
    model.chart.Series(1).title = pick(caption::Altitude);
    model.chart.Series(2).title = pick(caption::Acceleration);
    model.chart.Series(3).title = pick(caption::Comparison);
    // Curve titles belong to the chart, which has to be drawn again to show them.
    model.chart.Invalidate();
}

void Polski1Click(MainWindowModel& model) {
    SwitchLanguage(model, Language::Polish);
}

void English1Click(MainWindowModel& model) {
    SwitchLanguage(model, Language::English);
}

} // namespace alt::ui
