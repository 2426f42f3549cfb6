#pragma once
#include "core/language.h"
// The toolkit's own dialogs (file and print dialogs, standard buttons, input boxes) in the window's
// language: Qt's Polish translation is installed while Polish is chosen.

class QDialogButtonBox;
class QMessageBox;

namespace alt::ui {

// Polish (0) installs Qt's Polish translation, English (1) removes it; calling again with the same
// language does nothing. Without the translation on the system (Debian: qt6-translations-l10n) the
// toolkit stays English.
void UseToolkitLanguage(Language languageIndex);

// The standard buttons a box holds now (OK, Cancel, Save, Discard, Yes, No) in `language`: the
// toolkit's own words follow whatever translation is installed in the process and, on some desktops,
// the system's language, so that an English dialog could show "Anuluj". Call after the buttons are set.
void ShowButtonsIn(QDialogButtonBox& box, Language language);
void ShowButtonsIn(QMessageBox& box, Language language);

} // namespace alt::ui
