#pragma once
// "Wyniki": the contest's results page as it will print, with Save PDF and Print.
#include <QDialog>
#include <optional>
#include <string>

#include "ui/logic/csv_layout.h"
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
    // The standings made anew from the contest folder, as the command line gives them: the ranking as
    // CSV laid out for a spreadsheet or as JSON, and the web page of `publish`. Written whole or not at
    // all; false (and told) when they cannot be.
    enum class Format { Csv, Json, Html };
    bool SaveAs(Format format, const std::string& name, const CsvLayout& layout = {});
    void SaveCsvClick();
    void SaveJsonClick();
    void SaveHtmlClick();
    void PrintClick();

  private:
    void SaveClick(Format format, const char* extension, const CsvLayout& layout = {});
    // The separator, decimal mark and byte-order mark of a CSV, asked for before its file is chosen.
    std::optional<CsvLayout> AskCsvLayout();

    MainWindowModel& model_;
    QPrinter& printer_;
    QTextBrowser* page_;
};

} // namespace alt::ui
