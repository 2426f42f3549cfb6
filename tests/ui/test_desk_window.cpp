// The judges' desk in the window: Contest > Desk on the virtual altimeter, a barcode reader's digits and
// Enter issuing, the big-type screen, the verdict that waits for the competitor's answer, and a key
// bringing the desk back.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "contest/journal.h"
#include "support/window_fixture.h"
#include "ui/desk_dialog.h"
#include "ui/device_commands.h"
#include "ui/logic/contest_panel.h"

using namespace alt;
using alt::test::WindowFixture;

class TestDeskWindow : public QObject {
    Q_OBJECT
  private slots:
    void aScannedNumberIssuesAndTheVerdictWaitsForTheAnswer();
};

namespace {

std::string LastKind(const std::string& folder) {
    const auto lines = contest::ReadJournal(folder).lines;
    return lines.empty() || !lines.back().entry ? "" : (*lines.back().entry)["kind"].get<std::string>();
}

} // namespace

void TestDeskWindow::aScannedNumberIssuesAndTheVerdictWaitsForTheAnswer() {
    WindowFixture f("old-flight", Language::English);
    const std::string folder = f.Path("cup");
    std::filesystem::create_directories(folder);
    QVERIFY(ui::OpenContestAt(f.Model(), folder, true));
    std::vector<std::string> sheets;
    ui::DeskDialog desk(&f.Window(), f.Model(), f.Window().Device()->Adapter(),
                        [&sheets](const std::string& path) { sheets.push_back(path); });
    desk.show();
    auto* field = desk.findChild<QLineEdit*>("DeskCompetitor");
    auto* big = desk.findChild<QLabel*>("DeskBig");
    QVERIFY(field && big);

    // A barcode reader: a prefix the field drops, the digits, Enter.
    QTest::keyClicks(field, "Z101");
    QCOMPARE(field->text(), QStringLiteral("101"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(desk.Screen().page, ui::DeskPage::Announcement);
    QCOMPARE(big->text(), QStringLiteral("Altimeter 2345 → competitor 101, round 1"));
    QCOMPARE(LastKind(folder), std::string(contest::kDeskIssueKind));
    QTest::keyClick(&desk, Qt::Key_Space); // any key: back to the desk
    QCOMPARE(desk.Screen().page, ui::DeskPage::Input);
    // The next scan while the announcement shows: back to the desk with the new number.
    QTest::keyClicks(field, "101");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(desk.Screen().page, ui::DeskPage::Announcement);
    QTest::keyClicks(field, "7");
    QCOMPARE(desk.Screen().page, ui::DeskPage::Input);
    QCOMPARE(field->text(), QStringLiteral("7"));
    field->clear();

    desk.findChild<QPushButton*>("DeskTakeBack")->click();
    QCOMPARE(desk.Screen().page, ui::DeskPage::Verdict);
    auto* agree = desk.findChild<QPushButton*>("DeskAgree");
    QVERIFY(agree->isVisible() && agree->isEnabled());
    QVERIFY(!desk.findChild<QPushButton*>("DeskBack")->isEnabled());
    QVERIFY(desk.findChild<QLabel*>("DeskSmall")->text().contains(QStringLiteral("no new measurement")));
    QTest::keyClick(&desk, Qt::Key_Escape); // the verdict waits for the competitor
    QVERIFY(desk.isVisible());
    QCOMPARE(desk.Screen().page, ui::DeskPage::Verdict);
    desk.findChild<QPushButton*>("DeskEvidence")->click();
    QCOMPARE(sheets.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(sheets[0]).endsWith(QStringLiteral(".alt")));
    desk.findChild<QPushButton*>("DeskProtest")->click();
    QCOMPARE(LastKind(folder), std::string(contest::kDeskVerdictKind));
    QVERIFY(!agree->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(desk.Screen().page, ui::DeskPage::Input, (ui::kDeskBackSeconds + 3) * 1000);
}

QTEST_MAIN(TestDeskWindow)
#include "test_desk_window.moc"
