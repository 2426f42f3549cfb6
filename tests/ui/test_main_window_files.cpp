// The disc commands of the main window: save and load, the comparison flight, CSV, picture and print.
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/texts.h"
#include "support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/logic/chart_texts.h"
#include "ui/logic/print_title.h"
#include "ui/svg_picture.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

// Drives the main window's file commands with file names and answers queued in f.prompts, which
// takes the place of the dialogs and records messages, errors and file requests. Most tests write
// a flight image into the fixture's folder, load it, run a command, then read back the files and
// the chart. Queued names are taken in order, one per dialog, so the commands in a test must match
// the order of its list. Two helpers serve the print test: one levels white space before texts are
// compared, the other draws a PDF page as a picture and checks its shape.
std::string Simplified(const std::string& text) {
    return QString::fromStdString(text).simplified().toStdString();
}

// Without pdftoppm the check is left out and nothing fails. QVERIFY returns only from the function
// it stands in, so a failure here marks the test as failed while the caller's loop goes on.
void PrintedPageIsLandscapeAndFilled(const std::string& pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) return;
    // The page drawn small: wider than tall, with the chart down to the bottom margin, not only the
    // top third.
    QProcess render;
    // With -singlefile pdftoppm writes exactly the given name plus ".png", with no page number, so
    // the picture is found at pdf + "-page.png" below.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                  QString::fromStdString(pdf + "-page")});
    QVERIFY(render.waitForFinished(30000));
    const QImage page(QString::fromStdString(pdf + "-page.png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    // y only grows, so the last dark pixel found gives the lowest inked row; a page without ink
    // leaves 0 and fails. At 30 dots per inch an A4 page on its side is about 351 by 248 pixels,
    // and the ink would then have to reach below row 248 * 80 / 100 = 198.
    int lowestInk = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) lowestInk = y;
    QVERIFY2(lowestInk > page.height() * 80 / 100, qPrintable(QString::number(lowestInk)));
}

} // namespace

class TestMainWindowFiles : public QObject {
    Q_OBJECT
  private slots:
    void downloadSaveLoadRoundTrip();
    void longFileLoadsWhole();
    void resavingALoadedFileWritesItsOwnImage();
    void saveRefusesWithoutFlightAndAsksBeforeReplacing();
    void unreadableFileIsReported();
    void filesNamedAtStartOpenAsFlightAndComparison();
    void comparisonAlignsAndRaisesTheAxis();
    void lowerComparisonLeavesTheAxis();
    void csvBytesAndNames();
    void csvRefusesWithoutFlight();
    void pictureFormatFollowsTheTypedName();
    void pdfPictureHoldsThePrintTitle();
    void pictureAsksBeforeReplacing();
    void savesKeepTheOldFileAndSaySo();
    void printTitleReadBackFromPdf();
    void fileMenuComesFirstWithItsKeysAndTexts();
    void fileMenuRunsTheCommands();
};

// The place in the list decides the role: the first name is the flight, the second the comparison.
// In the second half the first name fails, and low.alt still goes to series 3 as the comparison
// instead of moving up.
void TestMainWindowFiles::filesNamedAtStartOpenAsFlightAndComparison() {
    WindowFixture f;
    const std::string low = f.Path("low.alt"), high = f.Path("high.alt"), missing = f.Path("missing.alt");
    test::WriteBytes(low, test::ProfileImage("default"));
    test::WriteBytes(high, test::ProfileImage("bmp280"));
    f.Window().OpenFiles({low, high});
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("low.alt"));
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Por")->title(), QStringLiteral("high.alt"));
    QVERIFY(f.Chart().Series(1).Count() > 0 && f.Chart().Series(3).Count() > 0);
    QVERIFY(f.Action("Porownanie1")->isChecked());
    QVERIFY(f.prompts.errors.empty());

    // A file that cannot be read is reported with its name; the other still opens.
    WindowFixture g;
    g.Window().OpenFiles({missing, low});
    QCOMPARE(g.prompts.errors.size(), std::size_t(1));
    QVERIFY(g.prompts.errors[0].find("missing.alt") != std::string::npos);
    QVERIFY(g.Chart().Series(3).Count() > 0);
}

// Downloads a flight, saves it, removes it from the chart and loads it back: curves and read-outs
// must come out equal. What the download showed is copied first, as the removal and the load both
// change the chart.
void TestMainWindowFiles::downloadSaveLoadRoundTrip() {
    WindowFixture f;
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY2(f.prompts.messages.empty(),
             f.prompts.messages.empty() ? "" : f.prompts.messages[0].text.c_str());
    const std::vector<double> downloaded = f.Chart().Series(1).values;
    const std::vector<double> change = f.Chart().Series(2).values;
    QVERIFY(downloaded.size() > 100);
    const std::string max = f.Text("E_MaxGl"), min = f.Text("EMinimum"), competitor = f.Text("E_NrZawodnika"),
                      serial = f.Text("E_NrSeryjny"), sampling = f.Text("E_probkGl");

    const std::string file = f.Path("flight.alt");
    f.prompts.files = {file};
    f.Window().BZapisz_PomiarClick();
    const std::vector<uint8_t> saved = test::ReadBytes(file);
    // The image buffer may be longer than the flight, and the file has to hold just its first
    // ReceivedBytes bytes. The size is compared first; std::equal then runs over the saved bytes
    // only.
    QCOMPARE(int(saved.size()), f.State().ReceivedBytes);
    QVERIFY(std::equal(saved.begin(), saved.end(), f.State().MainFlight.Image.begin()));
    // The calibration word lies at bytes 8 and 9, low byte first: 0x34 and 0x12 would give 0x1234.
    // The shift binds before the |, so no brackets are needed.
    QCOMPARE(int(saved[8] | saved[9] << 8), int(f.State().Work.CalibrationWord));

    // Remove the flight with a click on its curve, then load it back.
    emit f.Window().Chart()->SeriesClicked(1);
    QCOMPARE(f.Chart().Series(1).Count(), 0);
    f.prompts.files = {file};
    f.Window().BLaduj_pomiarClick();
    QCOMPARE(f.Chart().Series(1).values, downloaded);
    QCOMPARE(f.Chart().Series(2).values, change);
    QCOMPARE(f.Text("E_MaxGl"), max);
    QCOMPARE(f.Text("EMinimum"), min);
    QCOMPARE(f.Text("E_NrZawodnika"), competitor);
    QCOMPARE(f.Text("E_NrSeryjny"), serial);
    QCOMPARE(f.Text("E_probkGl"), sampling);
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("flight.alt"));
    QVERIFY(!f.Edit("E_TempGl")->isReadOnly());
    QVERIFY(f.prompts.errors.empty());
}

void TestMainWindowFiles::longFileLoadsWhole() {
    // A flight of about 60 kB, well past the 33000 bytes older versions read.
    const std::vector<uint8_t> image = test::ProfileImage("long");
    QVERIFY(image.size() > 50000);
    WindowFixture f;
    const std::string file = f.Path("long.alt");
    test::WriteBytes(file, image);
    f.prompts.files = {file};
    f.Window().BLaduj_pomiarClick();
    const int32_t words = DataWordCountOf(static_cast<int32_t>(image.size()), f.State().Work.SerialNumber);
    QCOMPARE(f.State().DataWordCount, words);
    // The curve has one point for every two data words, less five: 30000 words would give 15000 -
    // 5 = 14995 points.
    QCOMPARE(f.Chart().Series(1).Count(), words / 2 - 5);
    QVERIFY(f.State().Main.Maximum > 550.0f);
}

// The download leaves its own length in ReceivedBytes. A save that still used it after another
// file was loaded would cut or lengthen the output, so the bytes written must equal the loaded
// image exactly.
void TestMainWindowFiles::resavingALoadedFileWritesItsOwnImage() {
    WindowFixture f;
    f.Window().B_Odczyt_AltimetruClick(); // a downloaded flight sets ReceivedBytes
    const std::vector<uint8_t> image = test::ProfileImage("bmp180");
    const std::string in = f.Path("in.alt"), out = f.Path("out.alt");
    test::WriteBytes(in, image);
    f.prompts.files = {in, out};
    f.prompts.answers = {Answer::Discard}; // the downloaded flight is let go
    f.Window().BLaduj_pomiarClick();
    f.Window().BZapisz_PomiarClick();
    QCOMPARE(test::ReadBytes(out), image);
}

void TestMainWindowFiles::saveRefusesWithoutFlightAndAsksBeforeReplacing() {
    WindowFixture f;
    f.Window().BZapisz_PomiarClick();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("Brak danych"));
    QCOMPARE(f.prompts.messages[0].caption, std::string("Altimetr - problem"));
    // The refusal comes before the file dialog, so no name has been asked for.
    QVERIFY(f.prompts.fileRequests.empty());

    const std::string file = f.Path("old.alt");
    test::WriteBytes(file, {1, 2, 3});
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    f.prompts.files = {f.Path("flight.alt"), file, file};
    f.Window().BLaduj_pomiarClick();
    // Clear() forgets the messages recorded so far, but the two names still queued must outlast
    // it: the two saves below take one each.
    f.prompts.Clear();
    f.prompts.answers = {Answer::Cancel};
    f.Window().BZapisz_PomiarClick();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("Plik istnieje. Zapisać?"));
    QCOMPARE(f.prompts.messages[0].caption, std::string("Altimetr-Zapis"));
    QCOMPARE(f.prompts.messages[0].buttons, Buttons::OkCancel);
    QCOMPARE(test::ReadBytes(file), (std::vector<uint8_t>{1, 2, 3}));
    f.Window().BZapisz_PomiarClick(); // answered OK
    QCOMPARE(test::ReadBytes(file), test::ProfileImage("default"));
    // The three file commands remember one folder for measurement files.
    QCOMPARE(f.prompts.fileRequests.back().kind, FileDialogKind::Save);
}

void TestMainWindowFiles::unreadableFileIsReported() {
    WindowFixture f;
    f.prompts.files = {f.Path("missing.alt")};
    f.Window().BLaduj_pomiarClick();
    QCOMPARE(f.prompts.errors.size(), std::size_t(1));
    QVERIFY(f.prompts.errors[0].find("missing.alt") != std::string::npos);

    // A save into a folder that does not exist is reported with the error box, and leaves nothing.
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    f.prompts.files = {f.Path("flight.alt"), f.Path("no/such/folder/x.alt")};
    f.Window().BLaduj_pomiarClick();
    f.Window().BZapisz_PomiarClick();
    // Errors add up over the test: one from the missing file, one from the failed save. The load
    // in between must add none.
    QCOMPARE(f.prompts.errors.size(), std::size_t(2));
    QVERIFY(!QFile::exists(QString::fromStdString(f.Path("no/such/folder/x.alt"))));
}

void TestMainWindowFiles::comparisonAlignsAndRaisesTheAxis() {
    WindowFixture f;
    const std::string low = f.Path("low.alt"), high = f.Path("high.alt");
    test::WriteBytes(low, test::ProfileImage("default")); // 150 m
    test::WriteBytes(high, test::ProfileImage("bmp280")); // 210 m
    // The same file is queued twice, first as the flight and then as the comparison with itself;
    // the higher flight comes third.
    f.prompts.files = {low, low, high};
    f.Window().BLaduj_pomiarClick();
    const std::string maxBefore = f.Text("E_MaxGl");
    const double axisBefore = f.Chart().left.maximum;

    // The current flight's own file as comparison lies on it point for point.
    f.Window().B_PorownanieClick();
    // The axis is the comparison's maximum times 1.1, cut to a whole number by int(): 210 m gives
    // 231, and 210.5 m gives 231.55, which is cut to 231 as well.
    QCOMPARE(f.Chart().left.maximum, double(int(f.State().Compare.Maximum * 1.1)));
    const auto& s1 = f.Chart().Series(1).values;
    const auto& s3 = f.Chart().Series(3).values;
    // n is the number of four-byte groups after the first 34 bytes. Four of the words there are
    // not data words, as the short image in csvRefusesWithoutFlight shows, so n - 7 agrees with
    // the word count / 2 - 5 of longFileLoadsWhole. For example 1034 bytes give n = 250 and 496
    // data words, and both ways lead to 243 points.
    const int n = (static_cast<int>(test::ProfileImage("default").size()) - 34) / 4;
    QCOMPARE(int(s3.size()), n - 7);
    for (std::size_t k = 0; k < s3.size() && k < s1.size(); ++k)
        QCOMPARE(s3[k], s1[k]);
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Por")->title(), QStringLiteral("low.alt"));
    QVERIFY(f.Action("Porownanie1")->isChecked());

    // A higher flight raises the left axis to 1.1 times its maximum; the current group stays.
    f.Window().B_PorownanieClick();
    QCOMPARE(f.Chart().left.maximum, double(int(f.State().Compare.Maximum * 1.1)));
    QVERIFY(f.Chart().left.maximum > axisBefore);
    QCOMPARE(f.Text("E_MaxGl"), maxBefore);
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("low.alt"));
}

void TestMainWindowFiles::lowerComparisonLeavesTheAxis() {
    WindowFixture f;
    const std::string low = f.Path("low.alt"), high = f.Path("high.alt");
    test::WriteBytes(low, test::ProfileImage("bmp180")); // 95 m
    test::WriteBytes(high, test::ProfileImage("bmp280"));
    // The flight of 210 m is loaded first and the one of 95 m is compared with it. An axis set
    // from the comparison alone would be int(95 * 1.1) = 104, too low for the flight already
    // drawn.
    f.prompts.files = {high, low};
    f.Window().BLaduj_pomiarClick();
    const double axis = f.Chart().left.maximum;
    f.Window().B_PorownanieClick();
    QCOMPARE(f.Chart().left.maximum, axis);
    QVERIFY(f.Chart().Series(3).Count() > 0);
}

void TestMainWindowFiles::csvBytesAndNames() {
    WindowFixture f;
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    // The first name is for the load, the other three for the exports. A name without ".csv" gets
    // it added. Capitals do not count as the suffix, so "flight.CSV" becomes "flight.CSV.csv",
    // while a name with ".csv" in the middle is kept as typed.
    f.prompts.files = {f.Path("flight.alt"), f.Path("flight"), f.Path("flight.CSV"), f.Path("my.csv.txt")};
    f.Window().BLaduj_pomiarClick();
    f.Window().ZapiszdoExcela1Click();
    f.Window().ZapiszdoExcela1Click();
    f.Window().ZapiszdoExcela1Click();
    QVERIFY(QFile::exists(QString::fromStdString(f.Path("flight.csv"))));
    QVERIFY(QFile::exists(QString::fromStdString(f.Path("flight.CSV.csv"))));
    QVERIFY(QFile::exists(QString::fromStdString(f.Path("my.csv.txt"))));

    const std::vector<uint8_t> bytes = test::ReadBytes(f.Path("flight.csv"));
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting at the line ends leaves one empty piece after the last of them, so
    // "1.0\r\n2.0\r\n" gives three pieces for two values; that is the - 1 on the left.
    QCOMPARE(lines.size() - 1, f.State().Main.SeriesLength - 1);
    QCOMPARE(lines.size() - 1, f.Chart().Series(1).Count());
    // Values are written with the locale's decimal mark. The backslash before it in the pattern
    // makes a point match only a point, so "12.3" fits, while "12.34" and "123" do not.
    const QChar mark = QLocale().decimalPoint().at(0);
    const QRegularExpression oneDecimal(QStringLiteral("^-?\\d+\\") + mark + QStringLiteral("\\d$"));
    for (int i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(oneDecimal.match(lines[i]).hasMatch(), qPrintable(lines[i]));
    // The first value is the smoothed ground altitude: a few centimetres at most.
    QVERIFY(std::abs(QString(lines[0]).replace(mark, QLatin1Char('.')).toDouble()) < 1.0);

    // After filtering the export still holds the unfiltered altitudes.
    f.Window().B_Filtr_AltClick();
    f.prompts.files = {f.Path("filtered")};
    f.Window().ZapiszdoExcela1Click();
    // Byte for byte equal to the first export, so the filter may change what is drawn but not the
    // values that are exported.
    QCOMPARE(test::ReadBytes(f.Path("filtered.csv")), bytes);
}

void TestMainWindowFiles::csvRefusesWithoutFlight() {
    WindowFixture f;
    f.Window().ZapiszdoExcela1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("Brak danych"));

    // A flight too short to be smoothed has nothing to export either.
    std::vector<uint8_t> image = test::ProfileImage("default");
    image.resize(34 + 2 * (30 + 4)); // 30 data words: drawn nowhere, never smoothed
    test::WriteBytes(f.Path("short.alt"), image);
    f.prompts.files = {f.Path("short.alt")};
    f.Window().BLaduj_pomiarClick();
    f.prompts.Clear();
    f.Window().ZapiszdoExcela1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("Brak danych"));
    QVERIFY(f.prompts.fileRequests.empty());
}

void TestMainWindowFiles::pictureFormatFollowsTheTypedName() {
    struct Case {
        const char* typed;
        const char* written;
        QByteArray magic;
        const char* imageFormat; // nullptr: not an image the toolkit reads back
    };
    // The first bytes, not the name, show which format was written. "picture" gets ".png" added,
    // while "upper.PNG" counts as having it already, so capitals do not matter here as they do for
    // the CSV names.
    const Case cases[] = {
        {"picture", "picture.png", QByteArray("\x89PNG\r\n\x1a\n"), "PNG"},
        {"upper.PNG", "upper.PNG", QByteArray("\x89PNG\r\n\x1a\n"), "PNG"},
        {"bitmap.bmp", "bitmap.bmp", QByteArray("BM"), "BMP"},
        {"named.bmp.old", "named.bmp.old", QByteArray("BM"), "BMP"}, // a name holding ".bmp" stays a bitmap
        {"chart.pdf", "chart.pdf", QByteArray("%PDF-"), nullptr},
    };
    WindowFixture f;
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    f.prompts.files = {f.Path("flight.alt")};
    f.Window().BLaduj_pomiarClick();
    const ui::Rgb background = f.Chart().background;
    const std::vector<std::string> title = f.Chart().titleLines;
    // Grabbed before the first save, so a look that was changed for the file and not put back
    // shows up later as a difference in pixels.
    const QImage screen = f.Window().Chart()->grab().toImage();
    for (const Case& c : cases) {
        f.prompts.Clear();
        f.prompts.files = {f.Path(c.typed)};
        f.Window().ZapiszObraz1Click();
        QCOMPARE(f.prompts.fileRequests.size(), std::size_t(1));
        QCOMPARE(f.prompts.fileRequests[0].kind, FileDialogKind::SavePicture);
        QVERIFY2(f.prompts.errors.empty(), c.typed);
        QFile file(QString::fromStdString(f.Path(c.written)));
        QVERIFY2(file.open(QIODevice::ReadOnly), c.written);
        QVERIFY2(file.readAll().startsWith(c.magic), c.typed);
        // The format is passed by name, as the suffix of "named.bmp.old" does not tell it. The PDF
        // row has none and is judged by its first bytes alone.
        if (c.imageFormat != nullptr) {
            // Every picture carries the print look: the chart's size on a white background.
            const QImage picture(QString::fromStdString(f.Path(c.written)), c.imageFormat);
            QCOMPARE(picture.size(), f.Window().Chart()->size());
            QCOMPARE(picture.pixelColor(2, 2), QColor(Qt::white));
        }
        // Afterwards the chart on screen is as it was.
        QCOMPARE(f.Chart().titleLines, title);
        QCOMPARE(f.Chart().background, background);
        QCOMPARE(f.Window().Chart()->grab().toImage(), screen);
    }
    QVERIFY(!QFile::exists(QString::fromStdString(f.Path("picture.bmp"))));

    // The SVG is a drawing of the chart with its print title as text; a build without SVG says so.
    f.prompts.Clear();
    f.prompts.files = {f.Path("drawing.SVG")};
    f.Window().ZapiszObraz1Click();
    QFile svg(QString::fromStdString(f.Path("drawing.SVG")));
    // Both kinds of build are covered: with SVG the drawing is read, without it one error names
    // the file and no file may be left.
    if (ui::SvgPicturesBuilt()) {
        QVERIFY(f.prompts.errors.empty());
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray drawing = svg.readAll();
        QVERIFY(drawing.startsWith("<?xml") && drawing.contains("<svg"));
        QVERIFY(drawing.contains("flight.alt"));
        // The signs > and < around each unit ask for an element holding just that text, not for
        // the same letters somewhere inside a longer one.
        for (const char* unit : {">[m]<", ">[sek]<", ">dh/dt<"}) // the units the window shows over the plot
            QVERIFY2(drawing.contains(unit), unit);
    } else {
        QCOMPARE(f.prompts.errors,
                 std::vector<std::string>{text::SvgNotBuilt.Pick(Language::Polish) + f.Path("drawing.SVG")});
        QVERIFY(!svg.exists());
    }

    // Double scale (remembered): twice the chart's pixels, the screen unchanged.
    f.Action("PictureDoubleScale1")->trigger();
    QVERIFY(f.Action("PictureDoubleScale1")->isChecked());
    f.prompts.files = {f.Path("double.png")};
    f.Window().ZapiszObraz1Click();
    const QImage doubled(QString::fromStdString(f.Path("double.png")), "PNG");
    QCOMPARE(doubled.size(), f.Window().Chart()->size() * 2);
    QCOMPARE(f.Window().Chart()->grab().toImage(), screen);
    FlightState flights;
    DeviceIdentity device;
    // The new window gets state objects of its own, so a tick that is on here was stored by the
    // first window.
    const auto next = f.Restart(flights, device);
    QVERIFY(next->findChild<QAction*>("PictureDoubleScale1")->isChecked());

    f.prompts.files = {""};
    f.Window().ZapiszObraz1Click(); // cancelled: nothing saved, title and colour restored all the same
    QCOMPARE(f.Chart().titleLines, title);
    QCOMPARE(f.Chart().background, background);
}

void TestMainWindowFiles::pdfPictureHoldsThePrintTitle() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    WindowFixture f;
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    f.prompts.files = {f.Path("flight.alt"), f.Path("chart.pdf")};
    f.Window().BLaduj_pomiarClick();
    f.Window().ZapiszObraz1Click();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QString::fromStdString(f.Path("chart.pdf")), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    // simplified() turns line breaks and runs of blanks into single blanks, so a phrase is found
    // even where pdftotext splits it.
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    // The font may join "fi" and "fl" into one sign, and pdftotext can give that sign back;
    // "flight.alt" would then not be found without this.
    text.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
    QVERIFY2(text.contains(QStringLiteral("Odczyt z: flight.alt")), qPrintable(text));
    for (const char* unit : {"[m]", "[sek]", "dh/dt"})
        QVERIFY2(text.contains(QString::fromLatin1(unit)), qPrintable(unit + (" in " + text)));
}

void TestMainWindowFiles::pictureAsksBeforeReplacing() {
    WindowFixture f;
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    f.prompts.files = {f.Path("flight.alt")};
    f.Window().BLaduj_pomiarClick();
    const std::vector<std::string> title = f.Chart().titleLines;
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    test::WriteBytes(f.Path("kept.png"), old);

    f.prompts.Clear();
    f.prompts.files = {f.Path("kept.png")};
    f.prompts.answers = {Answer::Cancel};
    f.Window().ZapiszObraz1Click();
    QCOMPARE(test::ReadBytes(f.Path("kept.png")), old);
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, text::FileExists.Pick(Language::Polish));
    QCOMPARE(f.prompts.messages[0].caption, text::CaptionSave.Pick(Language::Polish));
    QCOMPARE(f.prompts.messages[0].buttons, Buttons::OkCancel);
    QCOMPARE(f.Chart().titleLines, title);

    f.prompts.Clear();
    f.prompts.files = {f.Path("kept")}; // the ".png" the name is given makes it the same file
    f.prompts.answers = {Answer::Ok};
    f.Window().ZapiszObraz1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    const std::vector<uint8_t> replaced = test::ReadBytes(f.Path("kept.png"));
    // A PNG begins with the byte 0x89 and then the letters P, N and G, hence the indexes 1 to 3.
    // The size test stands first and keeps the indexes inside the data.
    QVERIFY(replaced.size() > 8 && replaced[1] == 'P' && replaced[2] == 'N' && replaced[3] == 'G');
}

// Qt's buffered save file once reported success after a failed write on a full disc and left the file cut;
// a FIFO or device once became a regular file.
void TestMainWindowFiles::savesKeepTheOldFileAndSaySo() {
#ifdef _WIN32
    QSKIP("FIFOs and a full disc are planted with POSIX calls");
#else
    WindowFixture f;
    f.Window().B_Odczyt_AltimetruClick(); // a downloaded flight can be saved
    const std::string pipe = f.Path("pipe.png");
    // Opening a FIFO for writing normally waits until something reads from it, so a save that got
    // that far would hang the test.
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    f.prompts.Clear();
    f.prompts.files = {pipe};
    f.prompts.answers = {Answer::Ok};
    f.Window().ZapiszObraz1Click();
    QCOMPARE(f.prompts.errors,
             std::vector<std::string>{text::OutputNotRegular.Pick(Language::Polish) + pipe});
    // isFile() is true for regular files only, so a save that swapped a new file in under this
    // name would turn it true.
    QVERIFY(QFileInfo(QString::fromStdString(pipe)).isFile() == false);

    const std::string disc = f.Path("disc");
    QDir().mkpath(QString::fromStdString(disc));
    // The FIFO checks above have run by now; only the full disc part is skipped without the rights
    // to mount.
    if (::geteuid() != 0) QSKIP("mounting a small tmpfs needs root");
    if (::mount("tmpfs", disc.c_str(), "tmpfs", 0, "size=64k") != 0) QSKIP("tmpfs cannot be mounted here");
    // Unmounts when the test leaves the function, also through a failed QCOMPARE. It is declared
    // after the fixture and so destroyed before it. MNT_DETACH takes the mount away even if a file
    // on it is still open.
    struct Unmount {
        std::string at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disc};
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    for (const char* name : {"/kept.alt", "/kept.csv", "/kept.png"})
        test::WriteBytes(disc + name, old);
    {
        QFile filler(QString::fromStdString(disc + "/filler"));
        // Unbuffered, so a write that finds no room shows in its result at once. The loop ends at
        // the first write that does not take all 4096 bytes; a disc of 64k holds at most 16 such
        // blocks. The inner braces close the filler before the saves begin.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    const struct {
        const char* name;
        void (alt::ui::TAltimetr_BMP::*save)();
    } saves[] = {
        {"/kept.alt", &alt::ui::TAltimetr_BMP::BZapisz_PomiarClick},
        {"/kept.csv", &alt::ui::TAltimetr_BMP::ZapiszdoExcela1Click},
        {"/kept.png", &alt::ui::TAltimetr_BMP::ZapiszObraz1Click},
    };
    for (const auto& s : saves) {
        f.prompts.Clear();
        f.prompts.files = {disc + s.name};
        f.prompts.answers = {Answer::Ok};
        (f.Window().*s.save)();
        QCOMPARE(f.prompts.errors,
                 std::vector<std::string>{text::CannotWriteFile.Pick(Language::Polish) + disc + s.name});
        // The old bytes must still be there after the failure, so a save may replace the file only
        // when the new content is completely written.
        QCOMPARE(test::ReadBytes(disc + s.name), old);
    }
#endif
}

void TestMainWindowFiles::printTitleReadBackFromPdf() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    for (Language language : kLanguages) {
        WindowFixture f("default", language);
        test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
        f.prompts.files = {f.Path("flight.alt")};
        f.Window().BLaduj_pomiarClick();
        f.Edit("E_NrZawodnika")->clear(); // an empty competitor field still gives its label and ": "
        const std::string pdf = f.Path("print.pdf");
        // The window prints through its own printer object; setting that to a PDF file beforehand
        // sends the page there instead of to a device.
        f.Window().Printer().setOutputFormat(QPrinter::PdfFormat);
        f.Window().Printer().setOutputFileName(QString::fromStdString(pdf));
        const std::vector<std::string> title = f.Chart().titleLines; // comes back after the print
        f.Window().Drukuj1Click();
        QVERIFY(f.prompts.errors.empty());

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        // One line per title line; the font's ligatures are read back as letters.
        QString layout = QString::fromUtf8(pdftotext.readAllStandardOutput());
        layout.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
        std::string text;
        // Blanks are levelled within each line and the line ends are kept. The texts looked for
        // below end in "\n", so they must also close their line.
        for (const QString& line : layout.split(QLatin1Char('\n')))
            text += line.simplified().toStdString() + "\n";

        const std::string first = language == Language::Polish
                                      ? "Odczyt z: flight.alt Nr.Zawodnika: Nr.Seryjny: 2345\n"
                                      : "Read from:flight.alt Competitor No.: Serial No.: 2345\n";
        QVERIFY2(text.find(first) != std::string::npos, text.c_str());
        // The third line ends with the flight's robust apex and its band, as the read-out gives it.
        const std::string robust = ui::RobustReadOut(f.Chart().overlays.robustApex, language);
        QVERIFY(robust.find(language == Language::Polish ? "odporny szczyt " : "robust apex ") == 0);
        const std::string third = "Max: " + f.Text("E_MaxGl") + " m Min: " + f.Text("EMinimum") +
                                  "m Temp: " + f.Text("E_TempGl") + "C " +
                                  (language == Language::Polish ? "Pomiary: " : "Sampling: ") +
                                  Simplified(f.Text("E_probkGl")) + " " + robust + "\n";
        QVERIFY2(text.find(third) != std::string::npos, text.c_str());

        // The lines as built, blanks included.
        const auto lines = ui::PrintTitleLines(f.Window().Model());
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(lines[0].substr(0, 8), std::string(8, ' '));
        QCOMPARE(lines[1], std::string(" "));
        QVERIFY(lines[2].rfind("        Max: ", 0) == 0);
        QCOMPARE(f.Chart().titleLines, title);

        if (language == Language::Polish) PrintedPageIsLandscapeAndFilled(pdf);
    }
}

// main() is made here, but the two tests defined after it still run, as Qt Test takes its list
// from the class declaration.
QTEST_MAIN(TestMainWindowFiles)
#include "test_main_window_files.moc"

void TestMainWindowFiles::fileMenuComesFirstWithItsKeysAndTexts() {
    struct Item {
        const char* name;
        QKeySequence key;
        const char* polish;
        const char* english;
    };
    const Item items[] = {
        {"File1", {}, "Plik", "File"},
        {"FileOpen1", QKeySequence(QStringLiteral("Ctrl+O")), "Otwórz…", "Open…"},
        {"FileOpenComparison1", QKeySequence(QStringLiteral("Ctrl+Shift+O")), "Otwórz do porównania…",
         "Open for comparison…"},
        {"FileSave1", QKeySequence(QStringLiteral("Ctrl+S")), "Zapisz…", "Save…"},
        {"FileExportCsv1", QKeySequence(QStringLiteral("Ctrl+E")), "Eksport CSV…", "Export CSV…"},
        {"FileSavePicture1", {}, "Zapisz obraz…", "Save picture…"},
        {"FilePrint1", QKeySequence(QStringLiteral("Ctrl+P")), "Drukuj…", "Print…"},
        {"FileEvidenceSheet1", {}, "Karta lotu (PDF)…", "Flight evidence sheet (PDF)…"},
        {"Quit1", QKeySequence(QStringLiteral("Ctrl+Q")), "Zakończ", "Quit"},
        {"Help1", QKeySequence(QStringLiteral("F1")), "Help", "Help"},
        {"Desk1", QKeySequence(QStringLiteral("Ctrl+D")), "Stanowisko", "Desk"},
    };
    WindowFixture f;
    const QList<QAction*> bar = f.Window().menuBar()->actions();
    QCOMPARE(bar.first()->objectName(), QStringLiteral("File1"));
    QCOMPARE(bar.at(1)->objectName(), QStringLiteral("Ustawienia1")); // the other menus follow as before
    QCOMPARE(f.Window().findChild<QPushButton*>("B_Odczyt_Altimetru")->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+R")));
    // The window ends up in the last language of kLanguages, and the caption check after the loop
    // expects the English text, so the order of that list matters here.
    for (Language language : kLanguages) {
        if (language == Language::English)
            f.Window().English1Click();
        else
            f.Window().Polski1Click();
        for (const Item& item : items) {
            QAction* action = f.Action(item.name);
            QVERIFY2(action != nullptr, item.name);
            QCOMPARE(action->shortcut(), item.key);
            QCOMPARE(action->text(),
                     QString::fromUtf8(language == Language::Polish ? item.polish : item.english));
        }
    }
    // The old places keep their items and captions.
    QCOMPARE(f.Action("ZapiszObraz1")->text(), QStringLiteral("Save Picture"));
    // Qt takes one key on two active items of a window as ambiguous and runs neither, so an item
    // that doubles a File command must not repeat its key.
    QVERIFY(f.Action("ZapiszObraz1")->shortcut().isEmpty());
}

void TestMainWindowFiles::fileMenuRunsTheCommands() {
    WindowFixture f;
    test::WriteBytes(f.Path("flight.alt"), test::ProfileImage("default"));
    test::WriteBytes(f.Path("other.alt"), test::ProfileImage("bmp280"));
    f.Window().show();
    f.Window().activateWindow();
    // Shortcuts work only in the active window, so the key presses have to wait until this one is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&f.Window()));

    // Ctrl+O with a chosen file loads it as the current flight, Ctrl+Shift+O as the comparison.
    f.prompts.files = {f.Path("flight.alt"), f.Path("other.alt")};
    QTest::keySequence(&f.Window(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("flight.alt"));
    QTest::keySequence(&f.Window(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Por")->title(), QStringLiteral("other.alt"));
    QCOMPARE(f.prompts.fileRequests.size(), std::size_t(2));
    QCOMPARE(f.prompts.fileRequests[0].kind, FileDialogKind::Open);

    // Each writing item runs its command into the file it is given.
    struct Case {
        const char* action;
        const char* chosen;
        const char* written;
    };
    const Case cases[] = {
        {"FileSave1", "saved.alt", "saved.alt"},
        {"FileExportCsv1", "export", "export.csv"},
        {"FileSavePicture1", "picture.bmp", "picture.bmp"},
    };
    for (const Case& c : cases) {
        f.prompts.files = {f.Path(c.chosen)};
        f.Action(c.action)->trigger();
        QVERIFY2(QFile::exists(QString::fromStdString(f.Path(c.written))), c.action);
    }
    // Opening the comparison in between must not touch the flight: the file saved is the image of
    // flight.alt, not that of other.alt.
    QCOMPARE(test::ReadBytes(f.Path("saved.alt")), test::ProfileImage("default"));

    const std::string pdf = f.Path("printed.pdf");
    f.Window().Printer().setOutputFormat(QPrinter::PdfFormat);
    f.Window().Printer().setOutputFileName(QString::fromStdString(pdf));
    f.Action("FilePrint1")->trigger();
    QVERIFY(QFile::exists(QString::fromStdString(pdf)));
    QVERIFY(f.prompts.errors.empty());

    f.Action("Quit1")->trigger();
    // The window was shown at the top of the test, so a hidden one here means that Quit1 closed
    // it.
    QVERIFY(!f.Window().isVisible());
}
