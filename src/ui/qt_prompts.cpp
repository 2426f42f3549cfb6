/*
 * Asks the user through modal Qt dialogs and turns what was chosen into plain values: an Answer, a
 * path or text as std::string, or nullopt when the user backs out. The message, file and text
 * dialogs live on the stack of the call that shows them, hang on the window Owner() finds at that
 * moment, and block in exec() until closed. Own button texts are picked from language_ as a box is
 * built, so a language switch shows in the next box.
 */
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include "core/texts.h"
#include "ui/svg_picture.h"
#include "ui/toolkit_language.h"

namespace alt::ui {

// The parent is kept as a bare pointer and not owned, so it must live as long as this object is
// asked to show dialogs. The repaint callback may be empty.
QtPrompts::QtPrompts(QWidget* fallbackParent, std::function<void()> repaint)
    : fallbackParent_(fallbackParent), repaint_(std::move(repaint)) {}

// A title 200 pixels wide in a font 16 pixels high gives 200 + 4 * 16 + 24 = 288.
int DialogWidthForTitle(const QString& title) {
    // The title bar's font is the window manager's: a bold one of the application's size is near it, and
    // its icon and buttons take about four line heights.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height() + 24;
}

// The open modal dialog comes first, so that a question asked from inside it appears over it and
// not over the window beneath. With no active window at all, as when another program has the
// focus, the fallback parent is used.
QWidget* QtPrompts::Owner() const {
    QWidget* active = QApplication::activeModalWidget();
    if (active == nullptr) active = QApplication::activeWindow();
    return active != nullptr ? active : fallbackParent_;
}

// Answer::Ok stands for the agreeing button of whichever set is shown: Save, Yes or OK. Discard
// can come only from the three-button box.
Answer QtPrompts::Message(const std::string& text, const std::string& caption, Buttons buttons) {
    QMessageBox box(Owner());
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(text));
    if (buttons == Buttons::SaveDiscardCancel) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // button() finds a button only after setStandardButtons has made it, so the texts are set
        // after that call.
        box.button(QMessageBox::Save)->setText(QString::fromStdString(text::ButtonSave.Pick(language_)));
        box.button(QMessageBox::Discard)
            ->setText(QString::fromStdString(text::ButtonDiscard.Pick(language_)));
        box.button(QMessageBox::Cancel)->setText(QString::fromStdString(text::ButtonCancel.Pick(language_)));
        box.setDefaultButton(QMessageBox::Save);
        // Esc and the window's close button count as Cancel, so dismissing the question neither
        // saves nor discards.
        box.setEscapeButton(QMessageBox::Cancel);
        const int chosen = box.exec();
        return chosen == QMessageBox::Save      ? Answer::Ok
               : chosen == QMessageBox::Discard ? Answer::Discard
                                                : Answer::Cancel;
    }
    if (buttons == Buttons::YesNo) {
        // Before overwriting the altimeter: Enter alone must not say yes.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QString::fromStdString(text::ButtonYes.Pick(language_)));
        box.button(QMessageBox::No)->setText(QString::fromStdString(text::ButtonNo.Pick(language_)));
        box.setDefaultButton(QMessageBox::No);
        // Esc picks No here, being the only button with the refusing role, and so comes out as
        // Cancel.
        return box.exec() == QMessageBox::Yes ? Answer::Ok : Answer::Cancel;
    }
    // With OK alone, Esc presses that one button, so such a box answers Ok however it is closed.
    // With Cancel beside it, Esc answers Cancel.
    box.setStandardButtons(buttons == Buttons::OkCancel ? (QMessageBox::Ok | QMessageBox::Cancel)
                                                        : QMessageBox::Ok);
    ShowButtonsIn(box, language_);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

void QtPrompts::Error(const std::string& text) {
    QMessageBox::critical(Owner(), QApplication::applicationDisplayName(), QString::fromStdString(text));
}

namespace {

// A contest's folder may be a new one: a name typed in the folder dialog that is not there yet is
// accepted (the command makes it) instead of the toolkit's "Directory not found", as long as the
// folder it would be made in exists.
class FolderMakingDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    // Called for NewFolder alone; without it the dialog keeps the toolkit's own checks.
    void MakesFolders() { makesFolders_ = true; }

  protected:
    // Only one missing level is let through: with /contests there, /contests/spring is accepted,
    // but /contests/spring/day1 goes to the toolkit's check while spring is missing.
    // QDialog::accept skips that check and still makes exec() return Accepted.
    void accept() override {
        if (makesFolders_) {
            const QStringList chosen = selectedFiles();
            if (chosen.size() == 1 && !chosen.first().isEmpty()) {
                const QFileInfo folder(chosen.first());
                if (!folder.exists() && folder.absoluteDir().exists()) {
                    QDialog::accept();
                    return;
                }
            }
        }
        QFileDialog::accept();
    }

  private:
    bool makesFolders_ = false;
};

} // namespace

// Returns the first chosen path, or nullopt when the dialog is cancelled or yields no name. The
// switch only sets the dialog up; showing it and reading the result are common to every kind.
std::optional<std::string> QtPrompts::ChooseFile(FileDialogKind kind, const std::string& folder,
                                                 const std::string& proposedName) {
    FolderMakingDialog dialog(Owner());
    dialog.setDirectory(QString::fromStdString(folder));
    switch (kind) {
    case FileDialogKind::Open:
        // Measurement files have no extension of their own: no filter.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogKind::Save:
        // The commands ask about replacing a file themselves.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialogKind::Folder:
    case FileDialogKind::NewFolder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (kind == FileDialogKind::NewFolder) dialog.MakesFolders();
        break;
    case FileDialogKind::SaveExport: {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The proposed name decides the filter: "results.csv" gives the suffix "csv", the filter
        // "CSV (*.csv)" and a default suffix for names typed without one. A proposal without a
        // suffix leaves just the filter for all files.
        const QString suffix = QFileInfo(QString::fromStdString(proposedName)).suffix().toLower();
        QStringList filters;
        if (!suffix.isEmpty()) {
            filters << suffix.toUpper() + QStringLiteral(" (*.") + suffix + QStringLiteral(")");
            dialog.setDefaultSuffix(suffix);
        }
        filters << QFileDialog::tr("All Files (*)");
        dialog.setNameFilters(filters);
        break;
    }
    case FileDialogKind::SavePicture:
        // The typed suffix chooses the format; the command asks about replacing a file itself.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters{QStringLiteral("PNG (*.png)"), QStringLiteral("BMP (*.bmp)"),
                            QStringLiteral("PDF (*.pdf)")};
        // SVG is offered only when SvgPicturesBuilt() says so, so the list holds three or four
        // formats.
        if (SvgPicturesBuilt()) filters << QStringLiteral("SVG (*.svg)");
        dialog.setNameFilters(filters);
        // A name typed without a suffix takes the chosen filter's.
        dialog.setDefaultSuffix(QStringLiteral("png"));
        // Takes the three letters after "*.": in "BMP (*.bmp)" the star is at 5, so mid(7, 3) is
        // "bmp". A filter added above must have a three-letter suffix for this to work.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const int star = filter.indexOf(QStringLiteral("*."));
            if (star >= 0) dialog.setDefaultSuffix(filter.mid(star + 2, 3));
        });
        break;
    }
    // Done after the directory and file mode are set, because a bare name is looked up in the
    // dialog's directory.
    if (!proposedName.empty()) dialog.selectFile(QString::fromStdString(proposedName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(files.first()).toStdString();
}

// An empty text confirmed with OK comes back as an empty string, which callers can tell from
// nullopt, the answer to Cancel.
std::optional<std::string> QtPrompts::AskText(const std::string& prompt, const std::string& caption,
                                              const std::string& initial) {
    QInputDialog dialog(Owner());
    dialog.setObjectName(QStringLiteral("AskText"));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(initial));
    // Its own layout would make it only as wide as the prompt and the field.
    const int width = std::max(dialog.sizeHint().width(), DialogWidthForTitle(dialog.windowTitle()));
    // The minimum also keeps the user from shrinking the dialog until its title is cut.
    dialog.setMinimumWidth(width);
    dialog.resize(width, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

// Calling an empty std::function would throw, so a missing callback makes this do nothing.
void QtPrompts::RepaintNow() {
    if (repaint_) repaint_();
}

} // namespace alt::ui
