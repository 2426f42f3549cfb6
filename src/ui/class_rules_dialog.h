#pragma once
// "Klasy i punktacja…": one row per class with its scoring rule and numbers, and the teams' size. The
// window checks and writes what the judge chose; the dialog only edits.
#include <QDialog>

#include "core/language.h"
#include "ui/logic/class_rules_form.h"

class QSpinBox;
class QTableWidget;

namespace alt::ui {

class ClassRulesDialog : public QDialog {
    Q_OBJECT
  public:
    ClassRulesDialog(QWidget* parent, const ClassRulesForm& form, Language language);
    ClassRulesForm Form() const;
    void AddRow(const ClassRuleRow& row);

  private:
    // The targets and their measure are open only while the row's rule is the target rule.
    void ShowTargetFields(int row);

    QTableWidget* table_;
    QSpinBox* teamSize_;
    Language language_;
    std::vector<std::string> rosterClasses_;
    contest::ContestDays days_; // kept as contest.json has them
};

} // namespace alt::ui
