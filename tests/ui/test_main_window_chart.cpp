// The chart and the flight fields: curve clicks, zoom, the charts menu, value marks and retyping a
// flight's temperature.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>
#include <qcustomplot.h>

#include <algorithm>
#include <numeric>

#include "core/language.h"
#include "support/window_fixture.h"
#include "ui/chart_view.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

// Asks the chart for the pixel of one point and sends a left click there, so the plot's own hit
// testing decides which curve is struck. Where curves overlap, the click can land on another one,
// so the caller has to choose the index with care. Tests that emit SeriesClicked themselves skip
// this step.
void ClickCurve(WindowFixture& f, int series, int index) {
    ui::ChartView* chart = f.Window().Chart();
    QCustomPlot* plot = chart->Plot();
    const QPoint at = chart->PixelOf(series, index);
    QTest::mouseClick(plot, Qt::LeftButton, {}, at);
}

} // namespace

// Each slot builds its own WindowFixture, so the tests share no state and can run alone or in
// another order. Series 1 and 3 are the altitude curves of the current and the comparison flight,
// and 2 is the curve the Przyspieszenie1 item switches. Series 5 and 6 hold the dashed unfiltered
// readings that appear beside a filtered curve.
class TestMainWindowChart : public QObject {
    Q_OBJECT
  private slots:
    void clickOnCurrentCurveUndoesFilterThenRemovesFlight();
    void clickOnComparisonCurve();
    void clickOnDashedAndAccelerationCurves();
    void temperatureKeysAreFiltered();
    void temperatureFieldsKeepTheEditingKeys_data();
    void temperatureFieldsKeepTheEditingKeys();
    void temperatureEnterRecomputes();
    void temperatureEnterKeepsFilter();
    void wrongTemperatureIsRefused();
    void doubtfulMaximumIsYellow();
    void zoomSetsMinorTicksBelow100Samples();
    void undoZoomByDragAndDoubleClick();
    void chartsMenu();
};

// Two clicks on the same curve do different things: while MainFiltered is set the first takes the
// filter back, and the next one removes the flight with its fields.
void TestMainWindowChart::clickOnCurrentCurveUndoesFilterThenRemovesFlight() {
    WindowFixture f;
    test::LoadFlights(f, "spikes");
    // This has to be a copy, because filtering changes the values the chart holds and a reference
    // would only compare them with themselves.
    const std::vector<double> unfiltered = f.Chart().Series(1).values;
    f.Window().B_Filtr_AltClick();
    QVERIFY(f.State().MainFiltered);
    QVERIFY(f.Chart().Series(5).Count() > 0);
    QVERIFY(f.Chart().Series(1).values != unfiltered);

    // Click where the filter moved the curve farthest from its dashed readings, which lie on top, and where
    // no other curve (the climb rate's steep lines) crosses it at this window's size.
    const auto& filtered = f.Chart().Series(1).values;
    // Both names refer to the chart's live data, so gap may be called only until the click below
    // changes the series.
    const auto& readings = f.Chart().Series(5).values;
    // Indices are sorted instead of gaps, because PixelOf needs the point's index afterwards. Gaps
    // of 3, 40 and 12 give the order 1, 2, 0.
    std::vector<std::size_t> byGap(filtered.size());
    std::iota(byGap.begin(), byGap.end(), std::size_t(0));
    const auto gap = [&](std::size_t i) { return std::abs(filtered[i] - readings[i]); };
    std::sort(byGap.begin(), byGap.end(), [&](std::size_t a, std::size_t b) { return gap(a) > gap(b); });
    QCustomPlot* plot = f.Window().Chart()->Plot();
    // Walks from the widest gap down to the first point where the plot reports series 1 on top.
    // The chart counts series from 1 and the plot counts graphs from 0, hence graph(0). The false
    // argument lets curves that cannot be selected be found as well.
    const auto apartIt = std::find_if(byGap.begin(), byGap.end(), [&](std::size_t i) {
        return plot->plottableAt(f.Window().Chart()->PixelOf(1, int(i)), false) == plot->graph(0);
    });
    QVERIFY(apartIt != byGap.end());
    const std::size_t apart = *apartIt;
    // If the widest points were all covered by other curves, the search could end where the curve
    // and its readings nearly meet. The limit rules out such a point.
    QVERIFY(gap(apart) > 10.0);
    ClickCurve(f, 1, int(apart));
    QVERIFY(!f.State().MainFiltered);
    QCOMPARE(f.Chart().Series(1).values, unfiltered);
    QCOMPARE(f.Chart().Series(5).Count(), 0);

    // The dashed copy is gone now, so a point a third of the way along will do: with 300 points
    // this is index 100.
    ClickCurve(f, 1, f.Chart().Series(1).Count() / 3);
    QCOMPARE(f.Chart().Series(1).Count(), 0);
    QCOMPARE(f.Chart().Series(2).Count(), 0);
    QCOMPARE(f.State().DataWordCount, 0);
    QVERIFY(!f.State().MainFlight.Valid);
    // The field name goes into the failure message, since the line alone would not tell which turn
    // of the loop failed.
    for (const char* field : {"E_MaxGl", "EMinimum", "E_TempGl", "E_probkGl", "E_NrZawodnika", "E_NrSeryjny"})
        QVERIFY2(f.Text(field).empty(), field);
    QVERIFY(f.Edit("E_TempGl")->isReadOnly());
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("Altimetr"));

    // Nothing is left to save or export.
    f.Window().BZapisz_PomiarClick();
    f.Window().ZapiszdoExcela1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(2));
    QCOMPARE(f.prompts.messages[0].text, std::string("Brak danych"));
    QCOMPARE(f.prompts.messages[1].text, std::string("Brak danych"));
    QVERIFY(f.prompts.fileRequests.empty());
}

// Emitting the signal leaves out hit testing, so the result does not depend on which curve is
// drawn on top. The order of effects is the same as for the current flight: first the filter, then
// the flight.
void TestMainWindowChart::clickOnComparisonCurve() {
    WindowFixture f("default", Language::English);
    test::LoadFlights(f, "bmp180", "spikes");
    const std::vector<double> unfiltered = f.Chart().Series(3).values;
    f.Window().B_Filtr_porClick();
    QVERIFY(f.State().CompareFiltered);
    QVERIFY(f.Chart().Series(6).Count() > 0);

    emit f.Window().Chart()->SeriesClicked(3);
    QVERIFY(!f.State().CompareFiltered);
    QCOMPARE(f.Chart().Series(3).values, unfiltered);

    // The same signal now meets an unfiltered curve and removes the comparison flight. The menu
    // item loses its check mark with it, so that menu and chart agree.
    emit f.Window().Chart()->SeriesClicked(3);
    QCOMPARE(f.Chart().Series(3).Count(), 0);
    QCOMPARE(f.State().CompareByteCount, 0);
    QVERIFY(!f.State().CompareFlight.Valid);
    QVERIFY(!f.Action("Porownanie1")->isChecked());
    for (const char* field : {"E_Max_Por", "E_Min_Por", "E_TempPor", "E_probkPor", "E_Zaw_Por", "E_NrS_Por"})
        QVERIFY2(f.Text(field).empty(), field);
    QVERIFY(f.Edit("E_TempPor")->isReadOnly());
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Por")->title(), QStringLiteral("File"));
    // The current flight is untouched.
    QVERIFY(f.Chart().Series(1).Count() > 0);
}

// None of these clicks may remove a flight: the dashed copies are dropped, the acceleration curve
// is only hidden, and the legend and the hidden curve leave the data alone.
void TestMainWindowChart::clickOnDashedAndAccelerationCurves() {
    WindowFixture f;
    test::LoadFlights(f, "default", "default");
    f.Window().B_Filtr_AltClick();
    f.Window().B_Filtr_porClick();
    emit f.Window().Chart()->SeriesClicked(5);
    QCOMPARE(f.Chart().Series(5).Count(), 0);
    QVERIFY(f.State().MainFiltered); // only the dashed copy goes
    emit f.Window().Chart()->SeriesClicked(6);
    QCOMPARE(f.Chart().Series(6).Count(), 0);

    // Hiding has to show in three places: the series' active flag, the menu's check mark and the
    // stored parameter.
    emit f.Window().Chart()->SeriesClicked(2);
    QVERIFY(!f.Chart().Series(2).active);
    QVERIFY(!f.Action("Przyspieszenie1")->isChecked());
    QCOMPARE(f.Window().Model().params.AccelerationShown, 0);
    // A click on the legend, which lies over the curves, repaints and removes nothing.
    QCustomPlot* plot = f.Window().Chart()->Plot();
    // The spy proves that the click reached the legend. Without it the checks on the curves would
    // also pass for a click that hit nothing.
    QSignalSpy legend(f.Window().Chart(), &ui::ChartView::LegendClicked);
    QTest::mouseClick(plot, Qt::LeftButton, {}, plot->legend->outerRect().center());
    QCOMPARE(legend.count(), 1);
    QVERIFY(f.Chart().Series(1).Count() > 0 && f.Chart().Series(3).Count() > 0);
    emit f.Window().Chart()->SeriesClicked(4); // the hidden filter curve: nothing
    QCOMPARE(f.Window().Model().params.AccelerationShown, 0);
}

// Keys are judged one by one as they are typed: from "12a3" the letter is dropped and the digits
// around it stay.
void TestMainWindowChart::temperatureKeysAreFiltered() {
    WindowFixture f;
    test::LoadFlights(f, "default");
    QLineEdit* field = f.Edit("E_TempGl");
    field->clear();
    QTest::keyClicks(field, "12a3");
    QCOMPARE(field->text(), QStringLiteral("123"));
    QTest::keyClicks(field, "4");
    QCOMPARE(field->text(), QStringLiteral("123")); // no fourth digit
    // The key filter looks at characters and not at the value, so even "123-" can be typed.
    // Whether the text is a temperature is decided at Enter.
    QTest::keyClicks(field, "-");
    QCOMPARE(field->text(), QStringLiteral("123-")); // minus always
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QStringLiteral("12"));
}

// Qt Test pairs this slot with the test by its "_data" ending and runs the test once for each row,
// here once for each temperature field.
void TestMainWindowChart::temperatureFieldsKeepTheEditingKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("E_TempGl") << "E_TempGl";
    QTest::newRow("E_TempPor") << "E_TempPor";
}

// Keys are sent with the characters X11 gives them: Delete carries 0x7F and Tab "\t".
void TestMainWindowChart::temperatureFieldsKeepTheEditingKeys() {
    QFETCH(QString, field);
    WindowFixture f;
    test::LoadFlights(f, "default", "default");
    // A field has keyboard focus only in an active window. Without this wait the later check that
    // Tab took the focus away would pass without proving anything.
    f.Window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));
    QLineEdit* edit = f.Edit(qPrintable(field));
    edit->setText(QStringLiteral("-15"));
    edit->setFocus(Qt::MouseFocusReason);
    // With the cursor in front of the minus, Delete turns "-15" into "15". At the end of the text
    // it would have nothing to remove.
    edit->setCursorPosition(0);

    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    QCOMPARE(edit->text(), QStringLiteral("15"));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("15"));
    QVERIFY(f.prompts.messages.empty());
}

void TestMainWindowChart::temperatureEnterRecomputes() {
    WindowFixture f;
    test::LoadFlights(f, "default", "default");
    const double before =
        *std::max_element(f.Chart().Series(1).values.begin(), f.Chart().Series(1).values.end());
    // The text the field holds after loading is the temperature the first curve was computed with.
    // It is read before the field is cleared, as the expected maximum needs it.
    const std::string header = f.Text("E_TempGl");
    QLineEdit* field = f.Edit("E_TempGl");
    field->clear();
    QTest::keyClicks(field, "-5");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.State().Work.FlightTemperature, -5.0f);
    QCOMPARE(field->text(), QStringLiteral("-5"));
    const double after =
        *std::max_element(f.Chart().Series(1).values.begin(), f.Chart().Series(1).values.end());
    // Altitudes scale with the absolute temperature.
    const double expected = before * (273.15 - 5) / (273.15 + std::stoi(header));
    // With 20 degrees in the field at first, the factor is 268.15 / 293.15, about 0.915, so a
    // maximum of 150 m falls to about 137.2 m.
    QVERIFY2(std::abs(after - expected) < 0.2,
             qPrintable(QString::number(after) + " " + QString::number(expected)));

    // The comparison flight recomputes on its own field, and the current flight stays as it is.
    const std::vector<double> current = f.Chart().Series(1).values;
    QLineEdit* compare = f.Edit("E_TempPor");
    compare->clear();
    QTest::keyClicks(compare, "35");
    // Key_Enter is the keypad's key and Key_Return the main one. Between them the two fields cover
    // both.
    QTest::keyClick(compare, Qt::Key_Enter);
    QCOMPARE(f.Chart().Series(1).values, current);
    QVERIFY(f.Chart().Series(3).values != current);
}

// Retyping the temperature must not drop the filter: the flag and the dashed readings stay, while
// the filtered maximum changes with the new temperature.
void TestMainWindowChart::temperatureEnterKeepsFilter() {
    WindowFixture f;
    test::LoadFlights(f, "spikes");
    f.Window().B_Filtr_AltClick();
    const std::string filteredMax = f.Text("E_MaxGl");
    QLineEdit* field = f.Edit("E_TempGl");
    field->clear();
    QTest::keyClicks(field, "30");
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(f.State().MainFiltered);
    QVERIFY(f.Chart().Series(5).Count() > 0);
    QVERIFY(f.Text("E_MaxGl") != filteredMax);
}

void TestMainWindowChart::wrongTemperatureIsRefused() {
    WindowFixture f;
    test::LoadFlights(f, "default");
    const std::vector<double> curve = f.Chart().Series(1).values;
    // Empty, no number, and temperatures no flight has (outside -60..60).
    for (const char* typed : {"", "-", "--5", "61", "-99", "999"}) {
        // Forgets the message of the turn before, so that exactly one message is counted for each
        // typed value.
        f.prompts.Clear();
        QLineEdit* field = f.Edit("E_TempGl");
        field->clear();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(f.prompts.messages.size(), std::size_t(1));
        QCOMPARE(f.prompts.messages[0].text, std::string("Zła wartość temperatury"));
        QCOMPARE(f.prompts.messages[0].caption, std::string("Altimetr - problem"));
        QCOMPARE(f.Chart().Series(1).values, curve);
    }
    // No flight: Enter does nothing.
    f.prompts.Clear();
    // No comparison flight is loaded, so this field has nothing to recompute and even its empty
    // text brings no message.
    QTest::keyClick(f.Edit("E_TempPor"), Qt::Key_Return);
    QVERIFY(f.prompts.messages.empty());
}

void TestMainWindowChart::doubtfulMaximumIsYellow() {
    WindowFixture f;
    test::LoadFlights(f, "spikes", "spikes");
    f.Window().B_Filtr_AltClick();
    f.Window().B_Filtr_porClick();
    for (const char* name : {"E_MaxGl", "E_Max_Por"}) {
        // The name is wrapped in std::string because == on two char pointers would compare
        // addresses and not text.
        const ui::FieldView& view =
            std::string(name) == "E_MaxGl" ? f.Fields().E_MaxGl : f.Fields().E_Max_Por;
        const bool yellow = f.Edit(name)->palette().color(QPalette::Base) == QColor(Qt::yellow);
        QCOMPARE(yellow, view.yellow);
    }
    // The loop above only checks that the colour follows the flag, whichever value it has. Setting
    // the flag by hand makes sure that the yellow case is drawn too.
    f.Fields().E_MaxGl.yellow = true;
    f.Window().ShowState();
    QCOMPARE(f.Edit("E_MaxGl")->palette().color(QPalette::Base), QColor(Qt::yellow));
    // Loading a flight gives the field its normal colour back.
    test::LoadFlights(f, "default");
    QVERIFY(f.Edit("E_MaxGl")->palette().color(QPalette::Base) != QColor(Qt::yellow));
}

void TestMainWindowChart::zoomSetsMinorTicksBelow100Samples() {
    WindowFixture f;
    test::LoadFlights(f, "bmp180"); // 100 samples per 10 s
    QCOMPARE(f.State().Work.SamplingRate, 100u);
    ui::ChartView* chart = f.Window().Chart();
    QCustomPlot* plot = chart->Plot();
    // The conversion uses the axis range at the moment of the call, so positions must be worked
    // out afresh after each zoom.
    auto pixel = [plot](double sample) { return int(plot->xAxis->coordToPixel(sample)); };
    const int top = plot->axisRect()->top() + 10, bottom = plot->axisRect()->bottom() - 10;

    // The view becomes 60 samples wide, under the limit of 100, so minor ticks appear. The second
    // drag spans 130 and takes them away. Pixels are whole numbers, hence the tolerance of one
    // sample on the axis ends.
    chart->DragRectangle({pixel(100), top}, {pixel(160), bottom});
    QCOMPARE(f.Chart().bottom.minorTickCount, 9);
    QVERIFY(f.Chart().bottom.minorGridVisible);
    QVERIFY(std::abs(chart->BottomMin() - 100) < 1.0);
    QVERIFY(std::abs(chart->BottomMax() - 160) < 1.0);

    chart->DragRectangle({pixel(100), top}, {pixel(230), bottom});
    QCOMPARE(f.Chart().bottom.minorTickCount, 0);
    QVERIFY(!f.Chart().bottom.minorGridVisible);
    // Labels every whole second at most: at 10 samples per second only every tenth point is labelled.
    const auto& labels = f.Chart().Series(1).labels;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (i % 10 != 0) QVERIFY(labels[i].empty());
}

void TestMainWindowChart::undoZoomByDragAndDoubleClick() {
    WindowFixture f;
    test::LoadFlights(f, "bmp180");
    ui::ChartView* chart = f.Window().Chart();
    QCustomPlot* plot = chart->Plot();
    const int points = f.Chart().Series(1).Count();
    auto pixel = [plot](double sample) { return int(plot->xAxis->coordToPixel(sample)); };
    const int y = plot->axisRect()->center().y();

    chart->DragRectangle({pixel(100), y - 50}, {pixel(150), y + 50});
    // Makes sure that the first drag did zoom in, as otherwise the undo below would have nothing
    // to undo.
    QVERIFY(chart->BottomMax() < 200);
    chart->DragRectangle({pixel(140), y + 50}, {pixel(110), y - 50}); // right to left
    QVERIFY(f.Chart().bottom.automatic);
    QVERIFY(!f.Chart().bottom.minorGridVisible);
    // Points count from 0, so the full axis ends at the last index: 500 points end at 499.
    QCOMPARE(chart->BottomMax(), double(points - 1));

    chart->DragRectangle({pixel(100), y - 50}, {pixel(150), y + 50});
    // A double click also delivers an ordinary press and release, so the place matters: on a curve
    // it could count as a click on that curve.
    QTest::mouseDClick(plot, Qt::LeftButton, {}, QPoint(pixel(120), plot->axisRect()->top() + 3));
    QVERIFY(f.Chart().bottom.automatic);
    QCOMPARE(chart->BottomMax(), double(points - 1));
}

void TestMainWindowChart::chartsMenu() {
    WindowFixture f;
    // Checked at start: the first press only takes the check mark off; without a comparison curve the
    // second opens the comparison file dialog.
    f.Action("Porownanie1")->trigger();
    QVERIFY(!f.Action("Porownanie1")->isChecked());
    QVERIFY(f.prompts.fileRequests.empty());
    f.Action("Porownanie1")->trigger();
    QCOMPARE(f.prompts.fileRequests.size(), std::size_t(1));
    QCOMPARE(f.prompts.fileRequests[0].kind, FileDialogKind::Open);
    QVERIFY(!f.Action("Porownanie1")->isChecked());

    test::LoadFlights(f, "default", "bmp180");
    QVERIFY(f.Action("Porownanie1")->isChecked());
    // Unlike a click on the curve, the menu item only makes the series inactive. The data stay
    // loaded, so the next press shows them again without asking for a file.
    f.Action("Porownanie1")->trigger();
    QVERIFY(!f.Action("Porownanie1")->isChecked());
    QVERIFY(!f.Chart().Series(3).active && !f.Chart().Series(6).active);
    QVERIFY(f.Chart().Series(3).Count() > 0); // still loaded
    f.Action("Porownanie1")->trigger();
    QVERIFY(f.Chart().Series(3).active && f.Chart().Series(6).active);
    QVERIFY(f.prompts.fileRequests.empty());

    f.Action("Warto1")->trigger();
    QVERIFY(f.Action("Warto1")->isChecked());
    // Going through all six series also shows that the other four get no value marks.
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(f.Chart().Series(s).marksVisible, s == 1 || s == 3);
    f.Action("Warto1")->trigger();
    QVERIFY(!f.Chart().Series(1).marksVisible && !f.Chart().Series(3).marksVisible);

    f.Action("Przyspieszenie1")->trigger();
    QVERIFY(!f.Chart().Series(2).active);
    QVERIFY(!f.Action("Przyspieszenie1")->isChecked());
    // The parameter file is read only after close(), since the setting is written there at that
    // moment. The byte at offset 20 holds it, and the cast makes both sides of the comparison an
    // int.
    f.Window().close(); // the curve's setting reaches the parameter file at close
    QCOMPARE(int(test::ReadBytes(f.Store().ParameterFilePath())[20]), 0);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TestMainWindowChart)
#include "test_main_window_chart.moc"
