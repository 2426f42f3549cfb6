#include "ui/toolkit_language.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

#include "core/texts.h"

namespace alt::ui {

namespace {

const TextPair kButtonOk{TextId::ToolkitLanguageButtonOk};

// The words of each standard button the program uses, by the toolkit's number of the button (the same
// for a button box and a message box).
struct ButtonWords {
    int button;
    const TextPair* words;
};
const ButtonWords kButtonWords[] = {
    {QDialogButtonBox::Ok, &kButtonOk},          {QDialogButtonBox::Cancel, &text::ButtonCancel},
    {QDialogButtonBox::Save, &text::ButtonSave}, {QDialogButtonBox::Discard, &text::ButtonDiscard},
    {QDialogButtonBox::Yes, &text::ButtonYes},   {QDialogButtonBox::No, &text::ButtonNo},
};

template <class Box, class Standard> void NameButtons(Box& box, Language language) {
    for (const auto& [button, words] : kButtonWords)
        if (QAbstractButton* shown = box.button(static_cast<Standard>(button)))
            shown->setText(QString::fromStdString(words->Pick(language)));
}

} // namespace

void ShowButtonsIn(QDialogButtonBox& box, Language language) {
    NameButtons<QDialogButtonBox, QDialogButtonBox::StandardButton>(box, language);
}

void ShowButtonsIn(QMessageBox& box, Language language) {
    NameButtons<QMessageBox, QMessageBox::StandardButton>(box, language);
}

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
