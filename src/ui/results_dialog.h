#pragma once
// "Wyniki": the contest's results page as it will print, with Save PDF and Print.
#include <QDialog>

#include "ui/logic/window_model.h"

class QPrinter;
class QTextBrowser;

namespace alt::ui {

class ResultsDialog : public QDialog {
    Q_OBJECT
  public:
    // `printer` is the window's (its set-up applies); `date` is shown under the contest's name.
    ResultsDialog(QWidget* parent, MainWindowModel& model, QPrinter& printer, const std::string& date);

    // The page as a PDF file, written whole or not at all; false (and told) when it cannot be.
    bool SavePdf(const std::string& name);
    void SavePdfClick();
    void PrintClick();

  private:
    MainWindowModel& model_;
    QPrinter& printer_;
    QTextBrowser* page_;
};

} // namespace alt::ui
