#include "ui/main_window_menu.h"

#include <array>

#include "files/settings_store.h"
#include "ui/logic/contest_journal.h"
#include "ui/logic/contest_panel_texts.h"
#include "ui/logic/roster_view.h"
#include "ui/main_window.h"
#include "ui/sheet/evidence_sheet.h"

namespace alt::ui {

namespace {

using K = MenuEntryKind;
using W = TAltimetr_BMP;

const TextPair kMenuAbout{"O programie…", "About…"};
const TextPair kMenuUpdateCheck{"Sprawdzaj aktualizacje przy starcie", "Check for updates at start"};

QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

std::span<const MenuEntry> MainMenuEntries() {
    static const std::array entries{
        // The disc commands again, with their keys, where a desktop program keeps them.
        MenuEntry{K::Menu, "File1", &text::MenuFile},
        MenuEntry{K::Item, "FileOpen1", &text::MenuOpen, &W::BLaduj_pomiarClick, QKeySequence::Open},
        MenuEntry{K::Item, "FileOpenComparison1", &text::MenuOpenCompare, &W::B_PorownanieClick,
                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        MenuEntry{K::Item, "FileSave1", &text::MenuSave, &W::BZapisz_PomiarClick, Ctrl(Qt::Key_S)},
        MenuEntry{K::Item, "FileExportCsv1", &text::MenuExportCsv, &W::ZapiszdoExcela1Click, Ctrl(Qt::Key_E)},
        MenuEntry{K::Item, "FileSavePicture1", &text::MenuSavePicture, &W::ZapiszObraz1Click},
        MenuEntry{.kind = K::Item,
                  .objectName = "PictureDoubleScale1",
                  .text = &text::MenuPictureDoubleScale,
                  .remembered = files::setting::kPictureDoubleScale},
        MenuEntry{K::Item, "FilePrint1", &text::MenuPrint, &W::Drukuj1Click, Ctrl(Qt::Key_P)},
        MenuEntry{K::Item, "FileEvidenceSheet1", &kEvidenceSheetItem, &W::EvidenceSheet1Click},
        MenuEntry{K::Item, "FilePrintEvidenceSheet1", &kPrintEvidenceSheetItem, &W::PrintEvidenceSheet1Click},
        MenuEntry{K::Separator},
        MenuEntry{K::Submenu, "RecentFiles1", &text::MenuRecentFiles, &W::FillRecentMenu},
        MenuEntry{K::Separator},
        MenuEntry{K::Item, "Quit1", &text::MenuQuit, &W::Quit1Click, Ctrl(Qt::Key_Q)},

        MenuEntry{K::Menu, "Ustawienia1", &caption::Setup},
        MenuEntry{.kind = K::Item,
                  .objectName = "Altimetr1",
                  .text = &caption::Altimeter,
                  .handler = &W::Ustawienia1Click,
                  .device = true},
        MenuEntry{.kind = K::Item,
                  .objectName = "Se1",
                  .text = &text::MenuSetupDefault,
                  .handler = &W::Se1Click,
                  .device = true},

        MenuEntry{K::Menu, "Widok1", &caption::Charts},
        MenuEntry{.kind = K::Item,
                  .objectName = "Przyspieszenie1",
                  .text = &caption::Acceleration,
                  .handler = &W::Przyspieszenie1Click,
                  .checkedBy = &MenuChecks::Przyspieszenie1},
        MenuEntry{.kind = K::Item,
                  .objectName = "Porownanie1",
                  .text = &caption::Comparison,
                  .handler = &W::Porownanie1Click,
                  .checkedBy = &MenuChecks::Porownanie1},
        MenuEntry{.kind = K::Item,
                  .objectName = "Warto1",
                  .text = &caption::Values,
                  .handler = &W::Warto1Click,
                  .checkedBy = &MenuChecks::Warto1},
        MenuEntry{K::Separator},
        MenuEntry{.kind = K::Item,
                  .objectName = "ApexMarkers1",
                  .text = &text::MenuApexMarkers,
                  .handler = &W::ApexMarkers1Click,
                  .checkedBy = &MenuChecks::ApexMarkers},
        MenuEntry{.kind = K::Item,
                  .objectName = "Statistics1",
                  .text = &text::MenuStatistics,
                  .handler = &W::Statistics1Click,
                  .checkedBy = &MenuChecks::Statistics},
        MenuEntry{.kind = K::Item,
                  .objectName = "SampleBySample1",
                  .text = &text::MenuSampleBySample,
                  .handler = &W::SampleBySample1Click,
                  .checkedBy = &MenuChecks::SampleBySample},
        MenuEntry{.kind = K::Item,
                  .objectName = "AlignLaunches1",
                  .text = &text::MenuAlignLaunches,
                  .handler = &W::AlignLaunches1Click,
                  .checkedBy = &MenuChecks::AlignLaunches},
        MenuEntry{K::Separator},
        MenuEntry{K::Item, "SetCursors1", &text::MenuSetCursors, &W::SetCursors1Click},
        MenuEntry{K::Item, "ClearCursors1", &text::MenuClearCursors, &W::ClearCursors1Click},

        MenuEntry{K::Menu, "E1", &text::MenuPrintExport},
        MenuEntry{K::Item, "UstawDrukarke1", &caption::PrinterSetup, &W::UstawDrukarke1Click},
        MenuEntry{K::Item, "Drukuj1", &caption::Print, &W::Drukuj1Click},
        MenuEntry{K::Item, "ZapiszObraz1", &caption::SavePicture, &W::ZapiszObraz1Click},
        MenuEntry{K::Item, "ZapiszdoExcela1", &caption::ExportToExcel, &W::ZapiszdoExcela1Click},

        MenuEntry{K::Menu, "MenuJezyk", &text::MenuLanguage},
        MenuEntry{.kind = K::Item,
                  .objectName = "Polski1",
                  .text = &text::MenuPolish,
                  .handler = &W::Polski1Click,
                  .checkedBy = &MenuChecks::Polski1},
        MenuEntry{.kind = K::Item,
                  .objectName = "English1",
                  .text = &text::MenuEnglish,
                  .handler = &W::English1Click,
                  .checkedBy = &MenuChecks::English1},

        // A contest: a folder every download is saved into, with its results.
        MenuEntry{K::Menu, "Contest1", &text::MenuContest},
        MenuEntry{K::Item, "NewContest1", &text::MenuNewContest, &W::NewContest1Click},
        MenuEntry{K::Item, "OpenContest1", &text::MenuOpenContest, &W::OpenContest1Click},
        MenuEntry{K::Item, "ContestResults1", &text::MenuResults, &W::ContestResults1Click},
        MenuEntry{K::Item, "ContestResultsCsv1", &text::ContestResultsCsv, &W::ContestResultsCsv1Click},
        MenuEntry{.kind = K::Item,
                  .objectName = "PublishResults1",
                  .text = &contest_text::MenuPublishResults,
                  .handler = &W::PublishResults1Click,
                  .remembered = files::setting::kPublishResults},
        MenuEntry{K::Separator},
        MenuEntry{K::Item, "ManualResult1", &contest_text::MenuManualResult, &W::ManualResult1Click},
        MenuEntry{K::Item, "ImportRoster1", &contest_text::MenuImportRoster, &W::ImportRoster1Click},
        MenuEntry{K::Item, "ContestRoster1", &roster_text::MenuRoster, &W::ContestRoster1Click},
        MenuEntry{K::Item, "ContestClasses1", &contest_text::MenuClassRules, &W::ContestClasses1Click},
        MenuEntry{K::Separator},
        MenuEntry{K::Item, "CheckContest1", &contest_journal_text::MenuCheckContest, &W::CheckContest1Click},
        MenuEntry{K::Item, "SignOffResults1", &contest_journal_text::MenuSignOff, &W::SignOffResults1Click},
        MenuEntry{K::Item, "DeskOperator1", &contest_journal_text::MenuDeskOperator, &W::DeskOperator1Click},

        // Info: the about window, and whether the version check runs at start (on until turned off).
        MenuEntry{K::Menu, "InfoMenu1", &text::MenuInfo},
        MenuEntry{K::Item, "Info1", &kMenuAbout, &W::Info1Click},
        MenuEntry{.kind = K::Item,
                  .objectName = "UpdateCheck1",
                  .text = &kMenuUpdateCheck,
                  .remembered = files::setting::kUpdateCheck,
                  .rememberedOnByDefault = true},
        // Help is a command of the menu bar itself.
        MenuEntry{K::BarItem, "Help1", &text::MenuHelp, &W::Help1Click, QKeySequence(Qt::Key_F1)},
    };
    return entries;
}

} // namespace alt::ui
