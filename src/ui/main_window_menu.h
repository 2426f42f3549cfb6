#pragma once
// The main window's menu bar as one table: every menu and item in the order shown, with its object name,
// its text pair, its command, its key and its check mark. The window builds the menus from it, connects
// each command to its handler, and sets the texts and check marks from it after every command and
// language switch. The table does not know the window: it names commands, the window runs them.
#include <QKeySequence>
#include <optional>
#include <span>
#include <string>

#include "core/texts.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

// What an entry does: the main window runs each through its handler of the same name, in one switch
// over every command, so that a command without its handler does not build.
enum class MenuCommand {
    None,
    BLaduj_pomiarClick,
    B_PorownanieClick,
    BZapisz_PomiarClick,
    ZapiszdoExcela1Click,
    ZapiszObraz1Click,
    Drukuj1Click,
    EvidenceSheet1Click,
    PrintEvidenceSheet1Click,
    FillRecentMenu,
    Quit1Click,
    Ustawienia1Click,
    Se1Click,
    Przyspieszenie1Click,
    Porownanie1Click,
    Warto1Click,
    ApexMarkers1Click,
    Statistics1Click,
    SampleBySample1Click,
    AlignLaunches1Click,
    SetCursors1Click,
    ClearCursors1Click,
    UstawDrukarke1Click,
    NewContest1Click,
    OpenContest1Click,
    ContestResults1Click,
    ContestResultsCsv1Click,
    PublishResults1Click,
    ManualResult1Click,
    ImportRoster1Click,
    ContestRoster1Click,
    ContestClasses1Click,
    CheckContest1Click,
    SignOffResults1Click,
    DeskOperator1Click,
    Desk1Click,
    AltimeterRegister1Click,
    Season1Click,
    Info1Click,
    Help1Click,
};

enum class MenuEntryKind {
    Menu,      // a drop-down of the menu bar; the items after it belong to it
    Item,      // an item of the last menu
    Separator, // a line between items of the last menu
    Submenu,   // a drop-down inside the last menu, filled by its handler each time the menu opens
    BarItem,   // a command of the menu bar itself, without a drop-down
};

struct MenuEntry {
    MenuEntryKind kind;
    const char* objectName = nullptr;
    const TextPair* text = nullptr;
    MenuCommand command = MenuCommand::None;
    QKeySequence key = {};
    // A check mark mirrored from the model's menu state.
    bool MenuChecks::*checkedBy = nullptr;
    // A check mark the window remembers itself: this settings key holds "1" while it is checked.
    const char* remembered = nullptr;
    // A remembered check mark that is on until the user turns it off: only "0" holds it off.
    bool rememberedOnByDefault = false;
    // Talks to the altimeter: disabled while a device command runs.
    bool device = false;
    // Makes this the window's language; checked while it is, and named in its own language.
    std::optional<Language> language = std::nullopt;

    bool Checkable() const { return checkedBy != nullptr || remembered != nullptr || language.has_value(); }
    // The entry's text as the window shows it in `window`.
    std::string Text(Language window) const {
        return text == nullptr ? std::string() : text->Pick(language.value_or(window));
    }
};

// The menu bar, left to right and top to bottom.
std::span<const MenuEntry> MainMenuEntries();

} // namespace alt::ui
