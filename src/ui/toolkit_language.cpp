#include "ui/toolkit_language.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace alt::ui {

void UseToolkitLanguage(Language languageIndex) {
    // Owned by the application, so that it goes with it (and is made again for a new one).
    static QPointer<QTranslator> polish;
    static bool loaded = false;
    static bool installed = false;
    if (polish.isNull()) {
        polish = new QTranslator(QCoreApplication::instance());
        // Qt's installed translations, or the copy a Windows build carries inside the program.
        loaded =
            polish->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            polish->load(QStringLiteral("qtbase_pl"), QStringLiteral(":/translations"));
        installed = false;
    }
    // Installing tells every widget of the change: only when the language really changes.
    if (!loaded || (languageIndex == Language::Polish) == installed) return;
    if (languageIndex == Language::Polish) {
        installed = QCoreApplication::installTranslator(polish);
    } else {
        QCoreApplication::removeTranslator(polish);
        installed = false;
    }
}

} // namespace alt::ui
