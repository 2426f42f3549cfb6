// The chart's analysis in the window: the read-out under the pointer, cursors, apex markers, the
// statistics panel, the comparison placed by time, wheel and key zoom with its history, and the
// change trace that stays in view when zooming into the apex.
#include <QAction>
#include <QStatusBar>
#include <QtTest>
#include <functional>
#include <qcustomplot.h>

#include "core/language.h"
#include "support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/print_title.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

QCustomPlot* Plot(WindowFixture& f) {
    return f.Window().Chart()->Plot();
}

QPoint At(WindowFixture& f, double x, double metres) {
    return f.Window().Chart()->PixelAt(x, metres);
}

QString Status(WindowFixture& f) {
    return f.Window().statusBar()->currentMessage();
}

} // namespace

class TestChartAnalysisWindow : public QObject {
    Q_OBJECT
  private slots:
    void readOutFollowsThePointer();
    void cursorsFromShiftClicksAndEscape();
    void apexMarkersFollowTheFilterAndTheMenu();
    void comparisonIsPlacedByTime();
    void wheelAndKeysZoomWithHistory();
    void dragZoomKeepsTheChangeTraceInView();
    void statisticsPanelAndPrintTitle();
    void emptyChartHasNoLegendAndBadInputShowsDashes();
};

void TestChartAnalysisWindow::readOutFollowsThePointer() {
    WindowFixture f("default", Language::Polish);
    test::LoadFlights(f, "default", "bmp388");
    const auto& altitude = f.Chart().Series(1).values;
    const std::size_t k = altitude.size() / 3; // 20 per second
    const QPoint pointer = At(f, double(k), altitude[k]);
    QTest::mouseMove(Plot(f), pointer);
    // The sample under the pixel column (a pixel may cover more than one sample).
    const auto shown = std::size_t(std::lround(f.Window().Chart()->XAt(pointer.x())));
    const QString text = Status(f);
    QVERIFY2(text.startsWith(QStringLiteral("czas %1 s").arg(shown / 20.0, 0, 'f', 2)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("wysokość %1 m").arg(altitude[shown], 0, 'f', 1)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("wznoszenie")) && text.contains(QStringLiteral("porównanie")),
             qPrintable(text));
    QVERIFY(!text.contains(
        QRegularExpression(QStringLiteral("\\bnan\\b"), QRegularExpression::CaseInsensitiveOption)));

    // The pointer stays where it is while the chart changes under it: the read-out follows at once.
    const auto timeUnder = [&] {
        return QStringLiteral("%1 s").arg(std::lround(f.Window().Chart()->XAt(pointer.x())) / 20.0, 0, 'f',
                                          2);
    };
    f.Window().English1Click();
    QVERIFY2(Status(f).startsWith(QStringLiteral("time ")), qPrintable(Status(f)));
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"drag zoom", [&] { f.Window().Chart()->DragRectangle(At(f, 10, 0), At(f, double(k) * 1.5, 0)); }},
        {"Home", [&] { QTest::keyClick(Plot(f), Qt::Key_Home); }},
    };
    for (const auto& change : changes) {
        const QString before = Status(f);
        change.change();
        QVERIFY2(Status(f) != before, change.what);
        QVERIFY2(Status(f).startsWith(QStringLiteral("time ") + timeUnder()),
                 qPrintable(change.what + (" " + Status(f))));
    }
    emit f.Window().Chart()->SeriesClicked(3); // the comparison goes
    QVERIFY2(!Status(f).contains(QStringLiteral("compar")), qPrintable(Status(f)));
    emit f.Window().Chart()->SeriesClicked(1); // and the flight
    QVERIFY2(Status(f).isEmpty(), qPrintable(Status(f)));
    QTest::mouseMove(Plot(f), At(f, double(k + 1), altitude[k + 1]));

    // Outside the plot the read-out goes.
    QTest::mouseMove(Plot(f), QPoint(2, 2));
    QVERIFY(Status(f).isEmpty());
}

void TestChartAnalysisWindow::cursorsFromShiftClicksAndEscape() {
    WindowFixture f;
    test::LoadFlights(f, "default");
    const auto& altitude = f.Chart().Series(1).values;
    QTest::mouseClick(Plot(f), Qt::LeftButton, Qt::ShiftModifier, At(f, 100, altitude[100]));
    QTest::mouseClick(Plot(f), Qt::RightButton, Qt::ShiftModifier, At(f, 300, altitude[300]));
    const auto& o = f.Chart().overlays;
    QVERIFY(o.cursorA && o.cursorB);
    QVERIFY(std::abs(*o.cursorA - 100) < 1.0 && std::abs(*o.cursorB - 300) < 1.0);
    QVERIFY(f.Chart().Series(1).Count() > 0); // a Shift+click is no click on the curve
    QCOMPARE(o.cursorLines.size(), std::size_t(3));
    // 200 samples apart, give or take the pixel each click lands on (the plot's size follows the fonts).
    const QString deltaT = QString::fromStdString(o.cursorLines[0]);
    QVERIFY2(deltaT.startsWith(QStringLiteral("Δt ")) && deltaT.endsWith(QStringLiteral(" s")),
             qPrintable(deltaT));
    QVERIFY2(std::abs(deltaT.mid(3).chopped(2).toDouble() - 10.0) < 0.11, qPrintable(deltaT));

    // They survive a zoom.
    f.Window().Chart()->DragRectangle(At(f, 50, 0), At(f, 350, 0));
    QVERIFY(o.cursorA && o.cursorB);

    Plot(f)->setFocus();
    QTest::keyClick(Plot(f), Qt::Key_Escape);
    QVERIFY(!o.cursorA && !o.cursorB && o.cursorLines.empty());

    f.Action("SetCursors1")->trigger();
    QVERIFY(o.cursorA && o.cursorB && *o.cursorA < *o.cursorB);
    f.Action("ClearCursors1")->trigger();
    QVERIFY(!o.cursorA && !o.cursorB);
}

void TestChartAnalysisWindow::apexMarkersFollowTheFilterAndTheMenu() {
    WindowFixture f;
    test::LoadFlights(f, "spikes");
    const auto& markers = f.Chart().overlays.apexMarkers;
    QCOMPARE(markers.size(), std::size_t(1));
    QCOMPARE(markers[0].label.substr(0, f.Text("E_MaxGl").size()), f.Text("E_MaxGl"));

    f.Window().B_Filtr_AltClick();
    QCOMPARE(markers.size(), std::size_t(1));
    // The estimate of the maximum field, where the filtered curve tops out.
    QCOMPARE(markers[0].label.substr(0, f.Text("E_MaxGl").size() + 2), f.Text("E_MaxGl") + " m");
    const auto& filtered = f.Chart().Series(1).values;
    QCOMPARE(markers[0].x, double(std::max_element(filtered.begin(), filtered.end()) - filtered.begin()));

    QVERIFY(f.Action("ApexMarkers1")->isChecked());
    f.Action("ApexMarkers1")->trigger();
    QVERIFY(markers.empty());
    FlightState flights;
    DeviceIdentity device;
    auto again = f.Restart(flights, device);
    QVERIFY(!again->Model().menu.ApexMarkers);
}

void TestChartAnalysisWindow::comparisonIsPlacedByTime() {
    WindowFixture f;
    test::LoadFlights(f, "default", "bmp388"); // 20 and 50 samples per second
    QCPGraph* compare = Plot(f)->graph(2);
    QCOMPARE(compare->data()->at(250)->key, 100.0); // 5 s on the current flight's axis
    QCOMPARE(Plot(f)->graph(5)->data()->isEmpty(), true);
    const double whole = f.Window().Chart()->BottomMax();
    QVERIFY(whole < f.Chart().Series(3).Count() - 1); // the axis ends where the later flight ends in time

    // Each apex label gives the time on the axis where it stands, and the flight's own in brackets when
    // the comparison is drawn elsewhere.
    const auto& o = f.Chart().overlays;
    const auto labelsGiveTheAxisTime = [&](const char* view) {
        QCOMPARE(o.apexMarkers.size(), std::size_t(2));
        for (const ui::ChartMarker& marker : o.apexMarkers) {
            const QString label = QString::fromStdString(marker.label);
            const QString onAxis = QStringLiteral(" · %1 s").arg(marker.x * 10.0 / o.axisRate, 0, 'f', 2);
            QVERIFY2(label.contains(onAxis),
                     qPrintable(QString::fromLatin1(view) + ": " + label + " at" + onAxis));
        }
        QVERIFY2(!QString::fromStdString(o.apexMarkers[0].label).contains('('), view);
        QVERIFY2(QString::fromStdString(o.apexMarkers[1].label).contains('('), view);
    };
    f.Action("SampleBySample1")->trigger();
    QCOMPARE(compare->data()->at(250)->key, 250.0);
    labelsGiveTheAxisTime("sample by sample");
    // The time labels end where the current flight ends.
    auto* ticker = static_cast<QCPAxisTickerText*>(Plot(f)->xAxis->ticker().data());
    QVERIFY(ticker->ticks().lastKey() <= f.Chart().Series(1).Count() - 1);
    QVERIFY(Plot(f)->xAxis->range().upper > f.Chart().Series(1).Count()); // the comparison goes on
    f.Action("SampleBySample1")->trigger();

    f.Action("AlignLaunches1")->trigger();
    QVERIFY(o.compareOffset != 0.0 || o.compareScale == 0.4);
    QCOMPARE(o.compareScale, 0.4);
    labelsGiveTheAxisTime("aligned launches");

    // Remembered for the next start; the files do not change.
    FlightState flights;
    DeviceIdentity device;
    auto again = f.Restart(flights, device);
    QVERIFY(again->Model().menu.AlignLaunches);
    QVERIFY(!again->Model().menu.SampleBySample);
    QCOMPARE(test::ReadBytes(f.Path("compare.alt")), test::ProfileImage("bmp388"));
}

void TestChartAnalysisWindow::wheelAndKeysZoomWithHistory() {
    WindowFixture f;
    test::LoadFlights(f, "default");
    ui::ChartView* chart = f.Window().Chart();
    const double whole = chart->BottomMax();
    const QPoint centre = Plot(f)->axisRect()->center();
    const double under = chart->XAt(centre.x());

    QWheelEvent wheel(centre, Plot(f)->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plot(f), &wheel);
    QVERIFY(!f.Chart().bottom.automatic);
    QVERIFY(chart->BottomMax() - chart->BottomMin() < whole * 0.9);
    QVERIFY(std::abs(chart->XAt(centre.x()) - under) < 1.0); // the time under the pointer stays put

    const double leftSpan = chart->LeftMax() - chart->LeftMin();
    QWheelEvent ctrl(centre, Plot(f)->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Plot(f), &ctrl);
    QVERIFY(chart->LeftMax() - chart->LeftMin() < leftSpan * 0.9);

    Plot(f)->setFocus();
    const double before = chart->BottomMax() - chart->BottomMin();
    QTest::keyClick(Plot(f), Qt::Key_Plus);
    QVERIFY(chart->BottomMax() - chart->BottomMin() < before);
    const double min = chart->BottomMin();
    QTest::keyClick(Plot(f), Qt::Key_Right);
    QVERIFY(chart->BottomMin() > min);
    QCOMPARE(f.Chart().bottom.minimum, chart->BottomMin());

    QTest::keyClick(Plot(f), Qt::Key_Backspace); // back to before "+"
    QVERIFY(std::abs(chart->BottomMax() - chart->BottomMin() - before) < 1e-6);
    QTest::keyClick(Plot(f), Qt::Key_Backspace); // back to the whole flight
    QVERIFY(f.Chart().bottom.automatic);
    QCOMPARE(chart->BottomMax(), whole);

    for (int i = 0; i < 60; ++i) // down to a single sample and no further
        QTest::keyClick(Plot(f), Qt::Key_Plus);
    QVERIFY(chart->BottomMax() - chart->BottomMin() >= 1.0 - 1e-9);
    QTest::keyClick(Plot(f), Qt::Key_Home);
    QVERIFY(f.Chart().bottom.automatic);
    QCOMPARE(chart->ZoomHistorySize(), std::size_t(0));
}

void TestChartAnalysisWindow::dragZoomKeepsTheChangeTraceInView() {
    WindowFixture f;
    test::LoadFlights(f, "default");
    const auto& altitude = f.Chart().Series(1).values;
    const auto top = std::max_element(altitude.begin(), altitude.end()) - altitude.begin();
    const double apex = altitude[std::size_t(top)];
    ui::ChartView* chart = f.Window().Chart();
    // A rectangle around the apex only, a few metres high.
    chart->DragRectangle(At(f, double(top - 20), apex + 2), At(f, double(top + 20), apex - 6));
    const auto& change = f.Chart().Series(2).values;
    for (auto k = top - 19; k <= top + 19; ++k) {
        const double v = change[std::size_t(k)];
        QVERIFY2(v >= chart->RightMin() && v <= chart->RightMax(), qPrintable(QString::number(k)));
    }
    QVERIFY(chart->LeftMax() < apex + 3);
}

void TestChartAnalysisWindow::statisticsPanelAndPrintTitle() {
    WindowFixture f("default", Language::English);
    test::LoadFlights(f, "default", "bmp180");
    QVERIFY(f.Chart().overlays.statistics.empty());
    QCOMPARE(ui::PrintTitleLines(f.Model()).size(), std::size_t(3));

    f.Action("Statistics1")->trigger();
    const auto& panel = f.Chart().overlays.statistics;
    QVERIFY(panel.size() >= 8);
    QCOMPARE(panel[0], (std::vector<std::string>{"", "Altimeter", "Compare"}));
    // The robust apex of each flight and its doubts close the panel.
    QCOMPARE(panel[panel.size() - 2][0], std::string("robust apex"));
    QVERIFY2(QString::fromStdString(panel[panel.size() - 2][1]).contains(QStringLiteral(" m ± ")),
             panel[panel.size() - 2][1].c_str());
    QCOMPARE(panel.back()[0], std::string("doubts"));
    QCOMPARE(panel.back().size(), std::size_t(3));
    const auto lines = ui::PrintTitleLines(f.Model());
    QCOMPARE(lines.size(), std::size_t(5));
    QVERIFY2(QString::fromStdString(lines[3]).contains(QStringLiteral("launch ")), lines[3].c_str());

    // The picture carries the title with the figures.
    const QString shots = qEnvironmentVariable("ALTIMETR_SHOTS");
    if (!shots.isEmpty()) {
        f.Window().ShowState();
        QVERIFY(f.Window().grab().save(shots + QStringLiteral("/statistics_panel_en.png")));
    }
    f.Window().Polski1Click();
    QVERIFY(f.Chart().overlays.statistics[0][1] == "Altimetr");
    if (!shots.isEmpty()) {
        f.Window().ShowState();
        QVERIFY(f.Window().grab().save(shots + QStringLiteral("/statistics_panel_pl.png")));
    }
}

void TestChartAnalysisWindow::emptyChartHasNoLegendAndBadInputShowsDashes() {
    WindowFixture f;
    f.Window().ShowState();
    QVERIFY(!Plot(f)->legend->visible());
    test::LoadFlights(f, "default");
    QVERIFY(Plot(f)->legend->visible());

    // Cursors far outside the flight: the time difference is there, the rest is a dash.
    ui::SetCursor(f.Model(), ui::Cursor::A, -5000);
    ui::SetCursor(f.Model(), ui::Cursor::B, 1e7);
    const auto& lines = f.Chart().overlays.cursorLines;
    QCOMPARE(lines[1], std::string("Δh —"));
    QCOMPARE(lines[2], std::string("Δh/Δt —"));
    f.Window().ShowState();
    const QImage picture = f.Window().Chart()->Picture();
    QVERIFY(!picture.isNull());
}

QTEST_MAIN(TestChartAnalysisWindow)
#include "test_chart_analysis_window.moc"
