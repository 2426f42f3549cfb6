/*
 * Holds the menu bar as one flat table in display order, where each menu heading is followed by
 * its items. An entry ties an object name and a text to a command, a key, a check mark or a stored
 * setting, and the window makes its actions from it. The table is put together on the first call,
 * from a fixed head, one item per language and a fixed tail, and stays unchanged after that.
 * Entries hold plain pointers to names and texts, so whatever they point to must live as long as
 * the table.
 */
#include "ui/main_window_menu.h"

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "files/settings_store.h"
#include "ui/logic/contest_journal.h"
#include "ui/logic/contest_panel_texts.h"
#include "ui/logic/desk_screen.h"
#include "ui/logic/roster_view.h"
#include "ui/logic/season_view.h"
#include "ui/sheet/evidence_sheet.h"

namespace alt::ui {

namespace {

using K = MenuEntryKind;

// These are named constants at file level because the table stores their addresses; a temporary or
// a local variable would leave its entry pointing at nothing.
const TextPair kMenuAbout{TextId::MainWindowMenuMenuAbout};
const TextPair kMenuUpdateCheck{TextId::MainWindowMenuMenuUpdateCheck};

// Qt maps this modifier to the Command key on macOS, so the same table serves there too.
QKeySequence Ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// The language menu's item for `language`: "Polski1", "English1", its own name and a "1".
MenuEntry LanguageItem(Language language) {
    // A deque keeps its elements in place when it grows at the end. In a vector the strings would
    // move, and a short name such as "Polski1" is usually stored inside the string object itself,
    // so the pointers given out earlier would dangle. It is static so that the names outlive this
    // call.
    static std::deque<std::string> names; // the entries keep pointers into it
    names.push_back(std::string(text::LanguageOwnName.Pick(language)) + "1");
    // No command is set: the item is told apart by its `language`. All these items share one text,
    // which holds each language's own name.
    return MenuEntry{.kind = K::Item,
                     .objectName = names.back().c_str(),
                     .text = &text::LanguageOwnName,
                     .language = language};
}

} // namespace

// Returns a view of the table, not a copy. The window keeps one action for each entry, separators
// included as nullptr, so positions in the two lists correspond and the order here matters beyond
// looks.
std::span<const MenuEntry> MainMenuEntries() {
    // The lambda runs once, on the first call, and C++ guards that start against concurrent
    // callers. Later calls return the same entries at the same addresses.
    static const std::vector<MenuEntry> entries = [] {
        // Short entries list kind, object name, text, command and key by position; those that skip
        // a field name their fields. A command may appear twice, as Drukuj1Click does under File
        // and under print and export, but only one of the two entries has the key: Qt treats a
        // shortcut shared by two active actions as ambiguous and triggers neither. Object names
        // differ even where the command is the same.
        std::vector<MenuEntry> all{
            // The disc commands again, with their keys, where a desktop program keeps them.
            MenuEntry{K::Menu, "File1", &text::MenuFile},
            MenuEntry{K::Item, "FileOpen1", &text::MenuOpen, MenuCommand::BLaduj_pomiarClick,
                      QKeySequence::Open},
            MenuEntry{K::Item, "FileOpenComparison1", &text::MenuOpenCompare, MenuCommand::B_PorownanieClick,
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
            MenuEntry{K::Item, "FileSave1", &text::MenuSave, MenuCommand::BZapisz_PomiarClick,
                      Ctrl(Qt::Key_S)},
            MenuEntry{K::Item, "FileExportCsv1", &text::MenuExportCsv, MenuCommand::ZapiszdoExcela1Click,
                      Ctrl(Qt::Key_E)},
            MenuEntry{K::Item, "FileSavePicture1", &text::MenuSavePicture, MenuCommand::ZapiszObraz1Click},
            MenuEntry{.kind = K::Item,
                      .objectName = "PictureDoubleScale1",
                      .text = &text::MenuPictureDoubleScale,
                      .remembered = files::setting::kPictureDoubleScale},
            MenuEntry{K::Item, "FilePrint1", &text::MenuPrint, MenuCommand::Drukuj1Click, Ctrl(Qt::Key_P)},
            MenuEntry{K::Item, "FileEvidenceSheet1", &kEvidenceSheetItem, MenuCommand::EvidenceSheet1Click},
            MenuEntry{K::Item, "FilePrintEvidenceSheet1", &kPrintEvidenceSheetItem,
                      MenuCommand::PrintEvidenceSheet1Click},
            MenuEntry{K::Separator},
            MenuEntry{K::Submenu, "RecentFiles1", &text::MenuRecentFiles, MenuCommand::FillRecentMenu},
            MenuEntry{K::Separator},
            MenuEntry{K::Item, "Quit1", &text::MenuQuit, MenuCommand::Quit1Click, Ctrl(Qt::Key_Q)},

            MenuEntry{K::Menu, "Ustawienia1", &caption::Setup},
            MenuEntry{.kind = K::Item,
                      .objectName = "Altimetr1",
                      .text = &caption::Altimeter,
                      .command = MenuCommand::Ustawienia1Click,
                      .device = true},
            MenuEntry{.kind = K::Item,
                      .objectName = "Se1",
                      .text = &text::MenuSetupDefault,
                      .command = MenuCommand::Se1Click,
                      .device = true},

            MenuEntry{K::Menu, "Widok1", &caption::Charts},
            MenuEntry{.kind = K::Item,
                      .objectName = "Przyspieszenie1",
                      .text = &caption::Acceleration,
                      .command = MenuCommand::Przyspieszenie1Click,
                      .checkedBy = &MenuChecks::Przyspieszenie1},
            MenuEntry{.kind = K::Item,
                      .objectName = "Porownanie1",
                      .text = &caption::Comparison,
                      .command = MenuCommand::Porownanie1Click,
                      .checkedBy = &MenuChecks::Porownanie1},
            MenuEntry{.kind = K::Item,
                      .objectName = "Warto1",
                      .text = &caption::Values,
                      .command = MenuCommand::Warto1Click,
                      .checkedBy = &MenuChecks::Warto1},
            MenuEntry{K::Separator},
            MenuEntry{.kind = K::Item,
                      .objectName = "ApexMarkers1",
                      .text = &text::MenuApexMarkers,
                      .command = MenuCommand::ApexMarkers1Click,
                      .checkedBy = &MenuChecks::ApexMarkers},
            MenuEntry{.kind = K::Item,
                      .objectName = "Statistics1",
                      .text = &text::MenuStatistics,
                      .command = MenuCommand::Statistics1Click,
                      .checkedBy = &MenuChecks::Statistics},
            MenuEntry{.kind = K::Item,
                      .objectName = "SampleBySample1",
                      .text = &text::MenuSampleBySample,
                      .command = MenuCommand::SampleBySample1Click,
                      .checkedBy = &MenuChecks::SampleBySample},
            MenuEntry{.kind = K::Item,
                      .objectName = "AlignLaunches1",
                      .text = &text::MenuAlignLaunches,
                      .command = MenuCommand::AlignLaunches1Click,
                      .checkedBy = &MenuChecks::AlignLaunches},
            MenuEntry{K::Separator},
            MenuEntry{K::Item, "SetCursors1", &text::MenuSetCursors, MenuCommand::SetCursors1Click},
            MenuEntry{K::Item, "ClearCursors1", &text::MenuClearCursors, MenuCommand::ClearCursors1Click},

            MenuEntry{K::Menu, "E1", &text::MenuPrintExport},
            MenuEntry{K::Item, "UstawDrukarke1", &caption::PrinterSetup, MenuCommand::UstawDrukarke1Click},
            MenuEntry{K::Item, "Drukuj1", &caption::Print, MenuCommand::Drukuj1Click},
            MenuEntry{K::Item, "ZapiszObraz1", &caption::SavePicture, MenuCommand::ZapiszObraz1Click},
            MenuEntry{K::Item, "ZapiszdoExcela1", &caption::ExportToExcel, MenuCommand::ZapiszdoExcela1Click},

            MenuEntry{K::Menu, "MenuJezyk", &text::MenuLanguage},
        };
        // Must run while the language menu is the last heading in the list, since items belong to
        // the heading before them. A language added to kLanguages gets its item here without
        // further change.
        for (const Language language : kLanguages)
            all.push_back(LanguageItem(language));
        // The rest is a separate array because the language items have to go in between. A new
        // menu meant to stand after the languages belongs here, not in the list above.
        const MenuEntry tail[] = {

            // A contest: a folder every download is saved into, with its results.
            MenuEntry{K::Menu, "Contest1", &text::MenuContest},
            MenuEntry{K::Item, "NewContest1", &text::MenuNewContest, MenuCommand::NewContest1Click},
            MenuEntry{K::Item, "OpenContest1", &text::MenuOpenContest, MenuCommand::OpenContest1Click},
            MenuEntry{K::Item, "ContestResults1", &text::MenuResults, MenuCommand::ContestResults1Click},
            MenuEntry{K::Item, "ContestResultsCsv1", &text::ContestResultsCsv,
                      MenuCommand::ContestResultsCsv1Click},
            MenuEntry{.kind = K::Item,
                      .objectName = "PublishResults1",
                      .text = &contest_text::MenuPublishResults,
                      .command = MenuCommand::PublishResults1Click,
                      .remembered = files::setting::kPublishResults},
            MenuEntry{K::Separator},
            MenuEntry{K::Item, "ManualResult1", &contest_text::MenuManualResult,
                      MenuCommand::ManualResult1Click},
            MenuEntry{K::Item, "ImportRoster1", &contest_text::MenuImportRoster,
                      MenuCommand::ImportRoster1Click},
            MenuEntry{K::Item, "ContestRoster1", &roster_text::MenuRoster, MenuCommand::ContestRoster1Click},
            MenuEntry{K::Item, "ContestClasses1", &contest_text::MenuClassRules,
                      MenuCommand::ContestClasses1Click},
            MenuEntry{K::Separator},
            MenuEntry{K::Item, "CheckContest1", &contest_journal_text::MenuCheckContest,
                      MenuCommand::CheckContest1Click},
            MenuEntry{K::Item, "SignOffResults1", &contest_journal_text::MenuSignOff,
                      MenuCommand::SignOffResults1Click},
            MenuEntry{K::Item, "DeskOperator1", &contest_journal_text::MenuDeskOperator,
                      MenuCommand::DeskOperator1Click},
            MenuEntry{K::Separator},
            // The judges' desk: issue an altimeter, take it back, the verdict; and where each altimeter is.
            MenuEntry{K::Item, "Desk1", &desk_text::MenuDesk, MenuCommand::Desk1Click, Ctrl(Qt::Key_D)},
            MenuEntry{K::Item, "AltimeterRegister1", &desk_text::MenuRegister,
                      MenuCommand::AltimeterRegister1Click},
            MenuEntry{K::Item, "Season1", &season_text::MenuSeason, MenuCommand::Season1Click},

            // Info: the about window, and whether the version check runs at start (on until turned off).
            MenuEntry{K::Menu, "InfoMenu1", &text::MenuInfo},
            MenuEntry{K::Item, "Info1", &kMenuAbout, MenuCommand::Info1Click},
            MenuEntry{.kind = K::Item,
                      .objectName = "UpdateCheck1",
                      .text = &kMenuUpdateCheck,
                      .remembered = files::setting::kUpdateCheck,
                      .rememberedOnByDefault = true},
            // Help is a command of the menu bar itself.
            MenuEntry{K::BarItem, "Help1", &text::MenuHelp, MenuCommand::Help1Click,
                      QKeySequence(Qt::Key_F1)},
        };
        // Copies the entries; the local array may go afterwards, because the pointers inside them
        // lead to texts and names with static lifetime and not into the array.
        all.insert(all.end(), std::begin(tail), std::end(tail));
        return all;
    }();
    // The span stays valid after the return because the vector is static, and const keeps it from
    // growing and moving its entries under a caller.
    return entries;
}

} // namespace alt::ui
