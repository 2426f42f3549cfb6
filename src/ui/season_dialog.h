#pragma once
// "Sezon…": a SEASON.json opened or typed in fields (its contest folders, how a competitor is matched,
// the points per place, the best contests counted), the season's standing ranked as altimetr-cli season
// ranks it, shown class by class with each contest's place and points, the unmatched names and the
// provisional contests, and saved as SEASON.json or as the standing's HTML, CSV or JSON.
#include <QDialog>

#include "ui/logic/season_view.h"
#include "ui/logic/window_model.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTextBrowser;

namespace alt::ui {

class SeasonDialog : public QDialog {
    Q_OBJECT
  public:
    SeasonDialog(QWidget* parent, MainWindowModel& model);

    // What the buttons do.
    void OpenClick();
    void RankClick();
    void SaveClick(SeasonOutput output);

    SeasonForm Form() const;
    void ShowForm(const SeasonForm& form);

  private:
    MainWindowModel& model_;
    QLineEdit* file_;
    QLineEdit* name_;
    QPlainTextEdit* contests_;
    QComboBox* match_;
    QLineEdit* points_;
    QSpinBox* best_;
    QTextBrowser* standing_;
};

} // namespace alt::ui
