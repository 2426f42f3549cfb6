#pragma once
// The languages of the main window: the switched captions and the language menu's commands.
#include "ui/logic/window_model.h"

namespace alt::ui {

// Sets the switched captions of the main window's controls, the group captions, the download notice
// and the titles of the three named curves from the caption table for the current language. The menu
// texts come from the window's menu table.
void ApplyLanguage(MainWindowModel& model);

// The language menu's commands ("Polski", "English", one per language): the stored language, the
// captions, and the parameter file written at once; the menu's check marks follow the language.
void SwitchLanguage(MainWindowModel& model, Language language);
void Polski1Click(MainWindowModel& model);
void English1Click(MainWindowModel& model);

} // namespace alt::ui
