#pragma once
#include "core/language.h"
// The toolkit's own dialogs (file and print dialogs, standard buttons, input boxes) in the window's
// language: Qt's Polish translation is installed while Polish is chosen.

namespace alt::ui {

// Polish (0) installs Qt's Polish translation, English (1) removes it; calling again with the same
// language does nothing. Without the translation on the system (Debian: qt6-translations-l10n) the
// toolkit stays English.
void UseToolkitLanguage(Language languageIndex);

} // namespace alt::ui
