#pragma once
// The user manual: in the desktop's PDF viewer when there is one, otherwise the manual's own text in a
// window of the program, with the PDF's path above it.
#include <QString>
#include <QWidget>
#include <functional>

#include "core/language.h"

class QLabel;
class QTextBrowser;

namespace alt::ui {

// Hands `pdf` to the desktop's PDF viewer; false when the file is missing or no viewer takes PDFs
// (the desktop's opener itself starts without knowing that).
bool OpenInPdfViewer(const QString& pdf);

// The manual's text (Markdown) in the language, as the program carries it.
QString ManualText(Language languageIndex);

// A window of its own beside the main window, kept for the next Help.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent);
    // The manual of the language, and a line that names `pdf` and why it is not shown.
    void ShowManual(Language languageIndex, const QString& pdf, bool pdfExists);
    QString Note() const;
    QString Text() const;

  private:
    QLabel* note_;
    QTextBrowser* text_;
};

using PdfOpener = std::function<bool(const QString& pdf)>;

// Help: the PDF in its viewer, or else `owner`'s help window, shown and raised.
void ShowManual(QWidget* owner, Language languageIndex, const QString& pdf,
                const PdfOpener& open = OpenInPdfViewer);

} // namespace alt::ui
