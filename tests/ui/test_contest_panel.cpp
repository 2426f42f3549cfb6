// The contest from the window: a new contest folder, downloads saved into it under the panel's round
// (once), the void mark, a row shown as the current flight, and the results as CSV.
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "contest/contest_folder.h"
#include "support/window_fixture.h"
#include "ui/contest_dock.h"

using namespace alt;
using alt::test::WindowFixture;

class TestContestPanel : public QObject {
    Q_OBJECT
  private slots:
    void downloadsGoIntoTheContestOnceUnderTheRound();
    void noContestNoPanel();
};

void TestContestPanel::downloadsGoIntoTheContestOnceUnderTheRound() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar Wisły"};
    f.Window().NoweZawody1Click();
    QVERIFY(f.Window().ContestPanel()->isVisibleTo(&f.Window()));
    QVERIFY(f.Window().ContestPanel()->windowTitle().contains(QStringLiteral("Puchar Wisły")));
    QVERIFY(std::filesystem::exists(folder + "/contest.json"));

    // Round 2, then a read: saved into the folder by the naming rule, filtered, one row, nothing unsaved.
    f.Model().contest.round = 2;
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    const contest::Row row = f.Model().contest.rows[0];
    QCOMPARE(row.round, 2);
    QCOMPARE(row.competitor, uint32_t(101));
    QVERIFY(row.file.rfind("R2_Z101_S2345_", 0) == 0);
    QVERIFY(f.State().MainFiltered);
    QVERIFY(!f.Model().unsavedDownload);
    auto* status = f.Window().findChild<QLabel*>("StatusConfirmation");
    QVERIFY(status->text().startsWith(QStringLiteral("Dodano do zawodów: ")));

    // The same flight read again is not added twice; the status bar names the file holding it.
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    QVERIFY(status->text().contains(QString::fromStdString(row.file)));

    // Void with a reason (kept in the sidecar), shown in the table; and valid again.
    f.prompts.typed = {"lina zerwana"};
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    QVERIFY(f.Model().contest.rows[0].voided);
    QCOMPARE(f.Model().contest.rows[0].voidReason, std::string("lina zerwana"));
    auto* table = f.Window().findChild<QTableWidget*>("ContestTable");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 8)->text(), QStringLiteral("nieważny: lina zerwana"));
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    QVERIFY(!f.Model().contest.rows[0].voided);

    // A click on the row shows that flight as the current flight.
    f.Window().BZerowanieClick();
    emit f.Window().ContestPanel()->RowClicked(0);
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title().toStdString(), row.file);

    // The results as CSV: a header line and the competitor's best round.
    const std::string csv = f.Path("results.csv");
    f.prompts.files = {csv};
    f.Window().WynikiCSV1Click();
    QFile file(QString::fromStdString(csv));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() >= 2);
    QVERIFY(lines[1].contains("101"));

    // The contest is remembered: the next start opens it again.
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QCOMPARE(next->Model().contest.rows.size(), std::size_t(1));
}

void TestContestPanel::noContestNoPanel() {
    WindowFixture f;
    QVERIFY(!f.Window().ContestPanel()->isVisibleTo(&f.Window()));
    f.Window().WynikiCSV1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("Najpierw otwórz zawody."));
    // A download without a contest goes nowhere but the window.
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(f.Model().unsavedDownload);
}

QTEST_MAIN(TestContestPanel)
#include "test_contest_panel.moc"
