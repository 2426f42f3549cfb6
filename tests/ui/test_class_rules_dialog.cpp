// The classes dialog: the roster's classes come as rows, a new row proposes the next one, and the
// targets of a class are open only while its rule is the target rule.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cstdlib>

#include "ui/class_rules_dialog.h"
#include "ui/toolkit_language.h"

using namespace alt;

class TestClassRulesDialog : public QObject {
    Q_OBJECT
  private slots:
    void targetFieldsFollowTheRuleAndTheRostersClassesAreOffered();
    void standardButtonsSpeakTheDialogsLanguageWhateverTheToolkitSpeaks();
};

// The toolkit's Polish translation installed or not (a Polish window opened before, a desktop that
// translates the toolkit by the system's language), the dialog's buttons speak the dialog's language.
void TestClassRulesDialog::standardButtonsSpeakTheDialogsLanguageWhateverTheToolkitSpeaks() {
    for (const Language toolkit : {Language::Polish, Language::English}) {
        ui::UseToolkitLanguage(toolkit);
        for (const Language language : {Language::English, Language::Polish}) {
            ui::ClassRulesDialog dialog(nullptr, ui::FormOfRules({}, {}), language);
            auto* box = dialog.findChild<QDialogButtonBox*>();
            QVERIFY(box != nullptr);
            const bool english = language == Language::English;
            QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(),
                     english ? QStringLiteral("Cancel") : QStringLiteral("Anuluj"));
            QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        }
    }
}

void TestClassRulesDialog::targetFieldsFollowTheRuleAndTheRostersClassesAreOffered() {
    contest::ContestRules rules;
    contest::ClassRule target;
    target.id = "TGT";
    target.rule = contest::ScoringRule::Target;
    target.targets = {{1, 200.0}};
    rules.classes = {target};
    ui::ClassRulesDialog dialog(nullptr, ui::FormOfRules(rules, {"S1B", "TGT", "S4A"}), Language::Polish);
    auto* table = dialog.findChild<QTableWidget*>("ClassRules");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("S1B"));
    const auto targetsOpen = [table](int row) {
        return table->item(row, 5)->flags().testFlag(Qt::ItemIsEditable) &&
               table->item(row, 5)->flags().testFlag(Qt::ItemIsEnabled) &&
               table->cellWidget(row, 6)->isEnabled();
    };
    QVERIFY(targetsOpen(0));
    QVERIFY(!targetsOpen(1));
    QVERIFY(!targetsOpen(2));

    // The rule changed to target opens them, and back to best closes them; what was typed stays.
    auto* rule = static_cast<QComboBox*>(table->cellWidget(1, 1));
    rule->setCurrentIndex(2);
    QVERIFY(targetsOpen(1));
    table->item(1, 5)->setText(QStringLiteral("1:250"));
    rule->setCurrentIndex(0);
    QVERIFY(!targetsOpen(1));
    QCOMPARE(dialog.Form().rows.at(1).targets, std::string("1:250"));

    // A new row proposes the roster's class that has no row yet, then nothing.
    table->removeRow(2);
    dialog.findChild<QPushButton*>("AddClass")->click();
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("S4A"));
    QVERIFY(!targetsOpen(2));
    dialog.findChild<QPushButton*>("AddClass")->click();
    QCOMPARE(table->item(3, 0)->text(), QString());
    if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS")) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(QString::fromUtf8(keep) + QStringLiteral("/classes-pl.png"));
    }
}

QTEST_MAIN(TestClassRulesDialog)
#include "test_class_rules_dialog.moc"
