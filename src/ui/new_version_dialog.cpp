/*
 * Offers a newer version in a modal window and carries out the user's answer. ShowNewVersionDialog
 * runs the sequence: it checks that the window may appear, builds it, waits for a button, deletes
 * it and hands the result to ApplyNewVersionChoice. The buttons and the close path all end in
 * QDialog::done with a result constant, and that number is all that links the window to the
 * action. A skipped version goes into the settings, which are read before a window is built.
 */
#include "ui/new_version_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/texts.h"
#include "files/settings_store.h"
#include "update/version_check.h"

namespace alt::ui {

namespace {

// The initial size also serves to elide the labels and centre the window. Both are worked out once
// from these constants and do not follow a later resize.
constexpr int kClientWidth = 620;
constexpr int kClientHeight = 480;
constexpr int kLabelLeft = 12;
constexpr int kMemoMargin = 8;

QString Q(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
QString Q(const TextPair& pair, Language languageIndex) {
    return QString::fromUtf8(pair.Pick(languageIndex));
}

// Esc and the window's close button give the cancel result, as the third button does.
class NewVersionDialog : public QDialog {
  public:
    using QDialog::QDialog;
    // QDialog's own reject would end with 0, the value ShowNewVersionDialog returns when there is
    // no answer.
    void reject() override { done(kResultRemind); }
};

// A label placed at a fixed spot; a text longer than the window (a page can name anything) is elided.
QLabel* PlacedLabel(QWidget* panel, const QString& text, int top, const QFont& font, const char* name) {
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    // Otherwise QLabel guesses the format and could render the text as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // The room is 620 - 2 * 12 = 596 pixels, measured in the label's own font, so the bold
    // headline is cut by its real width.
    label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, kClientWidth - 2 * kLabelLeft));
    label->setToolTip(text.size() > 200 ? QString() : text);
    label->move(kLabelLeft, top);
    label->adjustSize();
    return label;
}

QPushButton* PlacedButton(QWidget* panel, const QString& text, int left, int result, QDialog* dialog,
                          const char* name) {
    auto* button = new QPushButton(text, panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 10, 190, 28);
    // Keeps Enter on the one default button; an auto-default button would take over that role on
    // getting the focus.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    return button;
}

QFrame* Panel(QWidget* parent, int height, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setFixedHeight(height);
    return panel;
}

} // namespace

// With a null owner the window is not centred, and the caller has to delete it.
QDialog* BuildNewVersionDialog(QWidget* owner, const update::VersionCheckResult& result,
                               Language languageIndex) {
    auto* dialog = new NewVersionDialog(owner);
    dialog->setObjectName(QStringLiteral("NewVersionForm"));
    dialog->setWindowTitle(Q(text::UpdCaption, languageIndex));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setSizeGripEnabled(true);
    dialog->setFont(QFont(QStringLiteral("Segoe UI"), 9));
    dialog->setMinimumSize(400, 300);
    dialog->resize(kClientWidth, kClientHeight);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QFrame* top = Panel(dialog, 64, "PanelTop");
    QFont headline(QStringLiteral("Segoe UI"), 10);
    headline.setBold(true);
    PlacedLabel(top, Q(text::UpdNewVersion, languageIndex) + Q(result.NewVersion), 10, headline,
                "LabelNewVersion");
    PlacedLabel(top, Q(text::UpdYourVersion, languageIndex) + Q(result.NewFileName), 36, dialog->font(),
                "LabelYourVersion");
    layout->addWidget(top);

    auto* memo = new QPlainTextEdit(dialog);
    memo->setObjectName(QStringLiteral("MemoChanges"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    // Plain text only: whatever the site sends is never read as markup.
    memo->setPlainText(result.ChangeLog.empty() ? Q(text::UpdNoChangeLog, languageIndex)
                                                : Q(result.ChangeLog));
    memo->moveCursor(QTextCursor::Start);
    auto* memoHolder = new QVBoxLayout();
    memoHolder->setContentsMargins(kMemoMargin, kMemoMargin, kMemoMargin, kMemoMargin);
    memoHolder->addWidget(memo);
    // The panels have fixed heights, so the memo takes the rest: 480 - 64 - 48 = 368, less a
    // margin of 8 above and below, leaves 352.
    layout->addLayout(memoHolder, 1);

    QFrame* bottom = Panel(dialog, 48, "PanelBottom");
    QPushButton* open = PlacedButton(bottom, Q(text::UpdOpenPage, languageIndex), 12, kResultOpenPage, dialog,
                                     "ButtonOpenPage");
    // Buttons are 190 wide with gaps of 10: they start at 12, 212 and 412, and the last ends at
    // 602 of 620.
    PlacedButton(bottom, Q(text::UpdSkip, languageIndex), 212, kResultSkip, dialog, "ButtonSkip");
    PlacedButton(bottom, Q(text::UpdRemind, languageIndex), 412, kResultRemind, dialog, "ButtonRemind");
    open->setDefault(true);
    layout->addWidget(bottom);
    open->setFocus();

    if (owner != nullptr) {
        const QPoint centre = owner->frameGeometry().center();
        // An owner centred at (960, 540) puts the window's corner at (650, 300).
        dialog->move(centre.x() - kClientWidth / 2, centre.y() - kClientHeight / 2);
    }
    return dialog;
}

// Remind, like any result other than the two tested here, stores nothing, so the same version can
// be offered again.
void ApplyNewVersionChoice(int modalResult, const update::VersionCheckResult& result, const std::string& site,
                           const files::SettingsStore& settings, const UrlOpener& openUrl) {
    if (modalResult == kResultOpenPage) {
        const QUrl page(Q(update::DownloadPageUrl(site)));
        if (openUrl)
            openUrl(page);
        else
            QDesktopServices::openUrl(page);
    } else if (modalResult == kResultSkip) {
        settings.WriteSkippedVersion(result.NewVersion);
    }
}

int ShowNewVersionDialog(QWidget* mainWindow, const update::VersionCheckResult& result,
                         Language languageIndex, const files::SettingsStore& settings,
                         const std::string& site, const UrlOpener& openUrl) {
    // No button uses 0, so a caller can tell these early returns from an answer.
    if (mainWindow == nullptr || QCoreApplication::closingDown()) return 0;
    if (!update::ShouldShowDialog(result, settings.ReadSkippedVersion())) return 0;
    // The owner may go while the window is up (the application quits): then it takes the dialog with it.
    QPointer<QDialog> dialog = BuildNewVersionDialog(mainWindow, result, languageIndex);
    const int modalResult = dialog->exec();
    // The owner has already deleted the dialog: returning here avoids a second delete and drops
    // the choice.
    if (dialog.isNull()) return 0;
    // As a child of the main window the dialog would otherwise stay in memory until that window
    // goes.
    delete dialog.data();
    ApplyNewVersionChoice(modalResult, result, site, settings, openUrl);
    return modalResult;
}

} // namespace alt::ui
