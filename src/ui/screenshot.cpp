#include "ui/screenshot.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "commands/flight_commands.h"
#include "files/measurement_file.h"
#include "ui/chart_view.h"
#include "ui/logic/chart_commands.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/print_title.h"
#include "ui/main_window.h"

namespace alt::ui {

namespace {

// Files are named on the command line, so the steps go past the file dialogs.
void LoadFile(TAltimetr_BMP& window, const std::string& name, bool compare) {
    std::vector<uint8_t> bytes;
    if (!files::ReadFileBytes(name, files::kMaxMeasurementFileBytes, bytes)) {
        std::fprintf(stderr, "altimetr: cannot read %s\n", name.c_str());
        return;
    }
    MainWindowModel& model = window.Model();
    if (compare) {
        model.menu.Porownanie1 = true;
        ShowLoadedComparison(model, bytes, files::FileNameOnly(name));
    } else {
        ShowLoadedFlight(model, bytes, files::FileNameOnly(name));
    }
    window.ShowState();
}

void SaveFile(TAltimetr_BMP& window, const std::string& name) {
    MainWindowModel& model = window.Model();
    const std::vector<uint8_t> image = commands::ImageToSave(model.flights, model.fields.E_TempGl.text);
    if (!files::WriteFileAtomically(name, image))
        std::fprintf(stderr, "altimetr: cannot write %s\n", name.c_str());
}

void RunStep(TAltimetr_BMP& window, const QString& step) {
    const QString name = step.section(QLatin1Char('='), 0, 0).trimmed();
    const std::string value = step.section(QLatin1Char('='), 1).toStdString();
    if (name == QLatin1String("read"))
        window.B_Odczyt_AltimetruClick();
    else if (name == QLatin1String("filter"))
        window.B_Filtr_AltClick();
    else if (name == QLatin1String("filtercompare"))
        window.B_Filtr_porClick();
    else if (name == QLatin1String("save"))
        SaveFile(window, value);
    else if (name == QLatin1String("load"))
        LoadFile(window, value, false);
    else if (name == QLatin1String("compare"))
        LoadFile(window, value, true);
    else if (name == QLatin1String("values"))
        window.Warto1Click();
    else if (name == QLatin1String("english"))
        window.English1Click();
    else if (name == QLatin1String("polish"))
        window.Polski1Click();
    else if (name == QLatin1String("about")) {
        if (QWidget* about = window.AboutWindow()) {
            about->show();
            QApplication::processEvents();
            about->grab().save(QString::fromStdString(value), "PNG");
            about->hide();
        }
    } else if (name == QLatin1String("print")) {
        window.Printer().setOutputFormat(QPrinter::PdfFormat);
        window.Printer().setOutputFileName(QString::fromStdString(value));
        window.Drukuj1Click();
    } else if (name == QLatin1String("title")) {
        BuildPrintTitle(window.Model());
        window.ShowState();
    } else if (name == QLatin1String("zoom")) {
        const QStringList range = QString::fromStdString(value).split(QLatin1Char(':'));
        if (range.size() == 2) {
            ChartModel& chart = window.Model().chart;
            chart.bottom.automatic = false;
            chart.bottom.minimum = range[0].toDouble();
            chart.bottom.maximum = range[1].toDouble();
            Chart1Zoom(window.Model());
            window.ShowState();
        }
    } else if (name == QLatin1String("markers")) {
        window.ApexMarkers1Click();
    } else if (name == QLatin1String("stats")) {
        window.Statistics1Click();
    } else if (name == QLatin1String("samplebysample")) {
        window.SampleBySample1Click();
    } else if (name == QLatin1String("align")) {
        window.AlignLaunches1Click();
    } else if (name == QLatin1String("cursors")) {
        const QStringList at = QString::fromStdString(value).split(QLatin1Char(':'));
        if (at.size() == 2) {
            SetCursor(window.Model(), Cursor::A, at[0].toDouble());
            SetCursor(window.Model(), Cursor::B, at[1].toDouble());
            window.ShowState();
        }
    } else if (name == QLatin1String("mouse")) {
        // The pointer over the current curve at the given sample (or at mid height past its end).
        ChartView* chart = window.Chart();
        const double x = QString::fromStdString(value).toDouble();
        const auto& values = window.Model().chart.Series(1).values;
        const std::size_t k = x < 0 ? 0 : static_cast<std::size_t>(x);
        const double metres = k < values.size() ? values[k] : (chart->LeftMin() + chart->LeftMax()) / 2;
        const QPoint at = chart->PixelAt(x, metres);
        QWidget* plot = chart->findChild<QWidget*>(QStringLiteral("Chart1Plot"));
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
    } else if (name == QLatin1String("drag")) {
        // A zoom rectangle from sample FROM to TO between the altitudes HIGH and LOW.
        const QStringList p = QString::fromStdString(value).split(QLatin1Char(':'));
        if (p.size() == 4) {
            ChartView* chart = window.Chart();
            chart->DragRectangle(chart->PixelAt(p[0].toDouble(), p[2].toDouble()),
                                 chart->PixelAt(p[1].toDouble(), p[3].toDouble()));
        }
    } else {
        std::fprintf(stderr, "altimetr: unknown screenshot step %s\n", name.toLocal8Bit().constData());
    }
}

} // namespace

void ScheduleScreenshot(TAltimetr_BMP& window, const std::string& pngFile, const std::string& script) {
    QTimer::singleShot(700, &window, [&window, pngFile, script] {
        for (const QString& step :
             QString::fromStdString(script).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            RunStep(window, step);
            QApplication::processEvents();
        }
        QTimer::singleShot(300, &window, [&window, pngFile] {
            const bool saved = window.grab().save(QString::fromStdString(pngFile), "PNG");
            if (!saved) std::fprintf(stderr, "altimetr: cannot write %s\n", pngFile.c_str());
            window.close();
        });
    });
}

} // namespace alt::ui
