/*
 * Shows the user manual, as a PDF in the desktop's viewer or as Markdown text in a window of the
 * program. The free function ShowManual first lets the opener try; when that returns false, it
 * finds or creates the owner's HelpWindow, fills it and brings it to the front. The window's note
 * gives the reason and the PDF's path.
 */
#include "ui/help_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/texts.h"

namespace alt::ui {

namespace {

// Whether the desktop names a program for PDF files. xdg-open starts, and reports success, before it
// finds out that there is none.
bool PdfViewerKnown() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true; // the shell's open fails itself when no program takes the file
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty()) return false; // it comes with xdg-open, which the toolkit opens files with
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    // The caller is blocked for up to three seconds. A program that fails to start also ends up
    // here. After the kill a second wait lets the process end before the QProcess object is
    // destroyed.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    // A clean exit is not enough: with no default program the output is blank, so some text must
    // remain after trimming.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
#endif
}

} // namespace

bool OpenInPdfViewer(const QString& pdf) {
    // The order matters: openUrl launches a program, so it comes last, once the file and a viewer
    // are known to be there.
    return QFileInfo::exists(pdf) && PdfViewerKnown() && QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
}

QString ManualText(Language languageIndex) {
    QFile file(QStringLiteral(":/manual/") + QString::fromUtf8(text::ManualName.Pick(languageIndex)) +
               QStringLiteral(".md"));
    // The text is a resource built into the program; if there is none for the language, the result
    // is an empty string and the window shows no manual text.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Qt::Window makes this a separate top-level window although it has a parent, which still owns and
// deletes it.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), note_(new QLabel(this)), text_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addWidget(text_, 1);
    // A page of the manual at a time, within the screen.
    QSize size(760, 860);
    // With 1366 x 728 pixels available the limit is 1229 x 655, so the window becomes 760 x 655.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

void HelpWindow::ShowManual(Language languageIndex, const QString& pdf, bool pdfExists) {
    setWindowTitle(QString::fromUtf8(text::HelpWindowTitle.Pick(languageIndex)));
    const TextPair& why = pdfExists ? text::HelpNoPdfViewer : text::HelpNoPdfFile;
    note_->setText(QString::fromUtf8(why.Pick(languageIndex)) + QDir::toNativeSeparators(pdf));
    text_->setMarkdown(ManualText(languageIndex));
}

QString HelpWindow::Note() const {
    return note_->text();
}

QString HelpWindow::Text() const {
    return text_->toPlainText();
}

void ShowManual(QWidget* owner, Language languageIndex, const QString& pdf, const PdfOpener& open) {
    // An empty opener is skipped and leads straight to the help window.
    if (open && open(pdf)) return;
    // Looked up by type among the owner's direct children, so a second Help reuses the window
    // instead of adding another.
    auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) window = new HelpWindow(owner);
    // The opener reports just true or false, so the file is checked again here to choose the right
    // reason for the note.
    window->ShowManual(languageIndex, pdf, QFileInfo::exists(pdf));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace alt::ui
