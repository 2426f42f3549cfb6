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
    QTableWidget* table_;
    QSpinBox* teamSize_;
    Language language_;
};

} // namespace alt::ui
