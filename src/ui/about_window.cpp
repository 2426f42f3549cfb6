/*
 * Builds a fixed-size dialog as one column of centred labels, the last of them contact lines read
 * from the settings store.
 */
#include "ui/about_window.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/texts.h"
#include "files/settings_store.h"

namespace alt::ui {

TFoInfo::TFoInfo(const files::SettingsStore& store, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FoInfo"));
    setWindowTitle(QStringLiteral("Altimetr"));
    setFixedSize(426, 334);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    // Adds a label below the earlier ones, so the order of calls is the order on screen. The
    // dialog is the label's parent and deletes it. The name becomes the object name under which
    // the label can be found.
    auto line = [this, layout](const char* name, const QString& text, const QFont& font,
                               const QString& style = {}) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        if (!style.isEmpty()) label->setStyleSheet(style);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
        return label;
    };

    QFont bold = font();
    bold.setBold(true);
    QFont maker(QStringLiteral("DejaVu Serif"));
    // Asks for another serif font where DejaVu Serif isn't installed.
    maker.setStyleHint(QFont::Serif);
    maker.setPointSize(28);
    maker.setBold(true);
    maker.setItalic(true);

    // This stretch and the one at the end share the spare height, which keeps the block centred
    // however many contact lines appear.
    layout->addStretch(1);
    line("Label_Wersja", QStringLiteral("Ver. ") + QString::fromLatin1(kProgramVersion), bold);
    line("Label_Adapter", QStringLiteral("FTDI adapter"), font());
    line("Label_Altimeters", QStringLiteral("for All Altimeters (auto-detection)"), font());
    line("Label_Orvek", QStringLiteral("ORVEK"), maker, QStringLiteral("color: #8b0000;"));
    line("Label_Country", QStringLiteral("Poland"), font());
    layout->addSpacing(8);

    // Contact lines are settings, so they can change without a new program; empty ones are left out.
    auto setting = [&store](const char* name, const std::string& fallback) {
        // An empty value takes the fallback: the web line then shows the update site, while e-mail
        // and phone stay empty and get no line.
        const std::string value = store.ReadString(name);
        return QString::fromStdString(value.empty() ? fallback : value);
    };
    const QString web = setting(kInfoWebSetting, store.UpdateSite());
    const QString email = setting(kInfoEmailSetting, {});
    const QString phone = setting(kInfoPhoneSetting, {});
    if (!web.isEmpty()) line("Label_Www", web, font());
    if (!email.isEmpty()) line("Label_Email", email, font());
    if (!phone.isEmpty()) line("Label_Phone", phone, font());
    layout->addStretch(1);
}

} // namespace alt::ui
