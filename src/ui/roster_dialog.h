#pragma once
// "Lista zawodników…": the open contest's roster as a table, with a late entry added and a line
// corrected in a small form; each change is checked as an import is and written at once.
#include <QDialog>
#include <optional>

#include "contest/roster.h"
#include "contest/roster_file.h"
#include "ui/logic/window_model.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace alt::ui {

class RosterDialog : public QDialog {
    Q_OBJECT
  public:
    RosterDialog(QWidget* parent, MainWindowModel& model);

    // What the form's OK does: checks and writes the line; false (after telling the judge) when refused.
    bool AddEntry(const contest::RosterLine& line);
    bool CorrectEntry(std::size_t index, const contest::RosterLine& line);

  private:
    bool Save(std::optional<std::size_t> replacing, const contest::RosterLine& line);
    void Fill();
    // The line form, shown again with what was typed until the line is written or the judge cancels.
    void EditLine(std::optional<std::size_t> replacing);

    MainWindowModel& model_;
    contest::RosterReading reading_;
    QLabel* notes_;
    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* correct_;
};

} // namespace alt::ui
