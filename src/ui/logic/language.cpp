#include "ui/logic/language.h"

#include "core/texts.h"
#include "files/settings_store.h"

namespace alt::ui {

namespace {

void SwitchLanguage(MainWindowModel& model, int languageIndex) {
    model.menu.Polski1 = languageIndex == 0;
    model.menu.English1 = languageIndex != 0;
    model.params.LanguageSetting = languageIndex;
    model.LanguageIndex = languageIndex;
    ApplyLanguage(model);
    model.store.WriteParameterFile(model.params);
}

} // namespace

void ApplyLanguage(MainWindowModel& model) {
    // Any stored value other than 0 selects the English texts, so no text outside the pairs is read.
    const int lang = model.LanguageIndex == 0 ? 0 : 1;
    auto caption = [lang](int pair) { return std::string(Caption(pair).Pick(lang)); };
    WindowTexts& t = model.texts;
    MainWindowFields& f = model.fields;

    t.BZerowanie = caption(1);
    t.B_Odczyt_Altimetru = caption(2);
    t.GBDysk_ZapisOdczyt = caption(5);
    t.BZapisz = caption(6);
    t.BOdczyt = caption(7);
    t.LTemp1 = t.LTemp2 = caption(19);
    t.LProbk1 = t.LProbk2 = caption(18);
    t.LZaw1 = t.LZaw2 = caption(10);
    t.L_NumSer1 = t.L_NumSer2 = caption(11);
    t.B_Porownanie = caption(12);
    f.GroupB_AltCaption = caption(16);
    f.GroupB_PorCaption = caption(20);
    t.WindowCaption = caption(17);
    f.E_PobDan.text = caption(8);
    t.Ustawienia1 = caption(9);
    t.Altimetr1 = caption(16);
    t.Widok1 = caption(13);
    t.Przyspieszenie1 = caption(14);
    t.Porownanie1 = caption(12);
    t.Warto1 = caption(15);
    t.UstawDrukarke1 = caption(21);
    t.Drukuj1 = caption(22);
    t.ZapiszObraz1 = caption(23);
    t.ZapiszdoExcela1 = caption(24);
    t.ApexMarkers = text::MenuApexMarkers.Pick(lang);
    t.Statistics = text::MenuStatistics.Pick(lang);
    t.SampleBySample = text::MenuSampleBySample.Pick(lang);
    t.AlignLaunches = text::MenuAlignLaunches.Pick(lang);
    t.SetCursors = text::MenuSetCursors.Pick(lang);
    t.ClearCursors = text::MenuClearCursors.Pick(lang);
    t.Plik1 = text::MenuFile.Pick(lang);
    t.Otworz1 = text::MenuOpen.Pick(lang);
    t.OtworzPorownanie1 = text::MenuOpenCompare.Pick(lang);
    t.PlikZapisz1 = text::MenuSave.Pick(lang);
    t.PlikEksportCSV1 = text::MenuExportCsv.Pick(lang);
    t.PlikZapiszObraz1 = text::MenuSavePicture.Pick(lang);
    t.PlikDrukuj1 = text::MenuPrint.Pick(lang);
    t.Zakoncz1 = text::MenuQuit.Pick(lang);
    t.OstatniePliki1 = text::MenuRecentFiles.Pick(lang);
    t.PictureDoubleScale1 = text::MenuPictureDoubleScale.Pick(lang);
    t.Zawody1 = text::MenuContest.Pick(lang);
    t.NoweZawody1 = text::MenuNewContest.Pick(lang);
    t.OtworzZawody1 = text::MenuOpenContest.Pick(lang);
    t.WynikiCSV1 = text::ContestResultsCsv.Pick(lang);
    t.Wyniki1 = std::string(text::MenuResults.Pick(lang)) + "…";
    model.chart.Series(1).title = caption(3);
    model.chart.Series(2).title = caption(14);
    model.chart.Series(3).title = caption(12);
    model.chart.Invalidate();
}

void Polski1Click(MainWindowModel& model) {
    SwitchLanguage(model, 0);
}

void English1Click(MainWindowModel& model) {
    SwitchLanguage(model, 1);
}

} // namespace alt::ui
