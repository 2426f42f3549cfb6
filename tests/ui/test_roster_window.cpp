// The roster from the window: a second import asks before it replaces the roster, and the roster view
// shows the lines and takes a late entry and a correction under the import's own checks.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "contest/roster_file.h"
#include "support/window_fixture.h"
#include "ui/logic/contest_panel.h"
#include "ui/roster_dialog.h"

using namespace alt;
using alt::test::WindowFixture;

class TestRosterWindow : public QObject {
    Q_OBJECT
  private slots:
    void aSecondImportAsksFirst();
    void theRosterViewAddsAndCorrectsLines();
    void theRosterViewShowsAndEditsTheLicence();
};

namespace {

std::string Written(WindowFixture& f, const char* name, const std::string& text) {
    std::ofstream(f.Path(name), std::ios::binary) << text;
    return f.Path(name);
}

contest::Roster Held(const std::string& folder) {
    return contest::ReadRoster(folder).roster;
}

} // namespace

void TestRosterWindow::aSecondImportAsksFirst() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.prompts.files = {Written(f, "first.csv", "competitor;name\n101;Anna Żak\n")};
    f.Window().ImportRoster1Click();
    QCOMPARE(Held(folder).entries.size(), std::size_t(1));

    // Polish headers, one altimeter on two lines: asked before it replaces, kept when the judge says no.
    const std::string second =
        Written(f, "second.csv", "numer;imię i nazwisko;altimetr\n101;Anna Żak;4711\n102;Jan Nowak;4711\n");
    f.prompts.messages.clear();
    f.prompts.files = {second};
    f.prompts.answers = {Answer::Cancel};
    f.Window().ImportRoster1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    const QString question = QString::fromStdString(f.prompts.messages[0].text);
    QVERIFY2(question.startsWith(QStringLiteral("Folder zawodów ma już listę zawodników (zawodników: 1)")),
             qPrintable(question));
    QVERIFY(question.contains(QStringLiteral("(zawodników: 2)?")));
    QCOMPARE(Held(folder).entries.size(), std::size_t(1));

    f.prompts.messages.clear();
    f.prompts.files = {second};
    f.prompts.answers = {Answer::Ok};
    f.Window().ImportRoster1Click();
    QCOMPARE(Held(folder).entries.size(), std::size_t(2));
    QVERIFY(f.Window().findChild<QLabel*>("StatusConfirmation")->text().endsWith(QStringLiteral(": 2")));
    // The duplicate altimeter is named after the import.
    QCOMPARE(f.prompts.messages.size(), std::size_t(2));
    QVERIFY2(QString::fromStdString(f.prompts.messages[1].text)
                 .contains(QStringLiteral("wysokościomierz 4711 przydzielono kilku zawodnikom")),
             f.prompts.messages[1].text.c_str());
}

void TestRosterWindow::theRosterViewAddsAndCorrectsLines() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.prompts.files = {
        Written(f, "list.csv", "competitor;name;class\n101;Anna Żak;S1B\n102;Jan Nowak;S1B\n")};
    f.Window().ImportRoster1Click();
    f.Window().B_Odczyt_AltimetruClick(); // the virtual altimeter flies as competitor 101
    const std::size_t rows = f.Model().contest.rows.size();
    QCOMPARE(rows, std::size_t(1));

    ui::RosterDialog dialog(&f.Window(), f.Model());
    auto* table = dialog.findChild<QTableWidget*>("RosterTable");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Jan Nowak"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Imię i nazwisko"));
    QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("2")); // the line of roster.csv

    // A late entry with a number already given is refused with the line named; nothing is written.
    f.prompts.messages.clear();
    QVERIFY(!dialog.AddEntry({"102", "Ewa Lis", "", "", "S1B", "", ""}));
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(f.prompts.messages[0].text)
                 .contains(QStringLiteral("roster.csv, wiersz 4: numer zawodnika występuje już w wierszu 3")),
             f.prompts.messages[0].text.c_str());
    QCOMPARE(Held(folder).entries.size(), std::size_t(2));
    QVERIFY(!dialog.AddEntry({"abc", "Ewa Lis", "", "", "S1B", "", ""}));

    QVERIFY(dialog.AddEntry({"103", "Ewa Lis", "AK Śląsk", "POL", "S1B", "", "4711"}));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(Held(folder).entries.at(2).club, std::string("AK Śląsk"));
    QCOMPARE(f.Model().status.Text(Language::Polish), std::string("Zapisano listę zawodników, zawodnik 103"));

    // A correction of a line; the panel's rows take the new name at once.
    QVERIFY(dialog.CorrectEntry(0, {"101", "Anna Żak-Lis", "", "", "S1B", "", "4711"}));
    QCOMPARE(Held(folder).entries.at(0).name, std::string("Anna Żak-Lis"));
    QCOMPARE(f.Model().contest.rows.at(0).name, std::string("Anna Żak-Lis"));
    QVERIFY(dialog.findChild<QLabel*>("RosterNotes")->text().contains(QStringLiteral("4711")));
    // ALTIMETR_KEEP_SCREENSHOTS=FOLDER keeps the view in both languages there to be looked at.
    if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS")) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.grab().save(QString::fromUtf8(keep) + QStringLiteral("/roster-pl.png"));
        f.Window().English1Click();
        ui::RosterDialog english(&f.Window(), f.Model());
        english.show();
        QVERIFY(QTest::qWaitForWindowExposed(&english));
        english.grab().save(QString::fromUtf8(keep) + QStringLiteral("/roster-en.png"));
        f.Window().Polski1Click();
    }

    // A roster changed elsewhere since the view read it is not written over.
    Written(f, "cup/roster.csv", "competitor,name\n101,Inna\n");
    f.prompts.messages.clear();
    QVERIFY(!dialog.AddEntry({"104", "Ola", "", "", "", "", ""}));
    QVERIFY(QString::fromStdString(f.prompts.messages.at(0).text)
                .contains(QStringLiteral("otwórz listę ponownie")));
    QCOMPARE(Held(folder).entries.size(), std::size_t(1));

    // A roster.csv with a bad line of its own is shown, not changed here.
    Written(f, "cup/roster.csv", "competitor,name\n101,Inna\nzz,Zła\n");
    ui::RosterDialog broken(&f.Window(), f.Model());
    QVERIFY(!broken.findChild<QPushButton*>("RosterAdd")->isEnabled());
    QVERIFY(broken.findChild<QLabel*>("RosterNotes")->text().contains(QStringLiteral("wiersz 3")));
}

void TestRosterWindow::theRosterViewShowsAndEditsTheLicence() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.prompts.files = {Written(
        f, "list.csv", "competitor;name;club;licence\n101;Anna Żak;AK;PL-0042\n102;Jan Nowak;AK;PL-0077\n")};
    f.Window().ImportRoster1Click();
    ui::RosterDialog dialog(&f.Window(), f.Model());
    auto* table = dialog.findChild<QTableWidget*>("RosterTable");
    const int licence = table->columnCount() - 1;
    QCOMPARE(table->horizontalHeaderItem(licence)->text(), QStringLiteral("Licencja"));
    QCOMPARE(table->item(1, licence)->text(), QStringLiteral("PL-0077"));

    // The line's form: a club changed keeps the licence, and the licence itself can be changed.
    struct Case {
        int field; // the form's field changed
        const char* typed;
        std::string club, licence; // what roster.csv then holds of competitor 101
    };
    for (const Case& c : {Case{2, "MKL", "MKL", "PL-0042"}, Case{7, "PL-0043", "MKL", "PL-0043"}}) {
        bool filled = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (form == nullptr || form->objectName() != QStringLiteral("RosterLineDialog")) return;
            auto* field = form->findChild<QLineEdit*>(QStringLiteral("RosterField%1").arg(c.field));
            if (field == nullptr) {
                form->reject();
                return;
            }
            field->setText(QString::fromUtf8(c.typed));
            filled = true;
            form->accept();
        });
        table->setCurrentCell(0, 0);
        dialog.findChild<QPushButton*>("RosterCorrect")->click();
        QVERIFY2(filled, c.typed);
        const contest::Roster held = Held(folder);
        QCOMPARE(held.entries.at(0).club, c.club);
        QCOMPARE(held.entries.at(0).licence, c.licence);
        QCOMPARE(held.entries.at(1).licence, std::string("PL-0077"));
        QCOMPARE(table->item(0, licence)->text(), QString::fromStdString(c.licence));
    }
    f.Window().English1Click();
    ui::RosterDialog english(&f.Window(), f.Model());
    QCOMPARE(english.findChild<QTableWidget*>("RosterTable")->horizontalHeaderItem(licence)->text(),
             QStringLiteral("Licence"));
    f.Window().Polski1Click();
}

QTEST_MAIN(TestRosterWindow)
#include "test_roster_window.moc"
