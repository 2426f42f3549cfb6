/*
 * Runs a script of steps against the live main window and takes pictures of it, its menus and its
 * dialogs. ScheduleScreenshot waits for the event loop, cuts the script at commas and passes each
 * step to RunStep, which calls the window's own handlers or changes its model and has the window
 * show it. The steps share that one window and model, so their order matters: a file is loaded
 * before it is filtered, and a modal picture is asked for before the step that opens the dialog.
 * An unknown step is told on stderr and the next one still runs.
 */
#include "ui/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "commands/flight_commands.h"
#include "files/measurement_file.h"
#include "ui/chart_view.h"
#include "ui/desk_dialog.h"
#include "ui/device_commands.h"
#include "ui/logic/chart_commands.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/print_title.h"
#include "ui/main_window.h"

namespace alt::ui {

namespace {

// Files are named on the command line, so the steps go past the file dialogs (not past the questions).
void LoadFile(TAltimetr_BMP& window, const std::string& name, bool compare) {
    OpenFlightFile(window.Model(), name,
                   compare ? commands::WhichFlight::Compare : commands::WhichFlight::Current);
    // The steps that change the model directly, past a handler of the window, call ShowState
    // afterwards so that the picture has the new state.
    window.ShowState();
}

// The next modal dialog a step opens is photographed once it shows, then dismissed as Cancel/Escape.
void GrabNextModal(const std::string& pngFile) {
    // Only sets a timer and returns, so this step goes before the one that opens the dialog, as in
    // "modal=a.png,classes". That dialog's own event loop lets the timer fire while the script is
    // held up inside the step. The name is copied into the lambda because the caller's string may
    // be gone by then.
    QTimer::singleShot(400, [pngFile] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            std::fprintf(stderr, "altimetr: no dialog to photograph for %s\n", pngFile.c_str());
            return;
        }
        if (!modal->grab().save(QString::fromStdString(pngFile), "PNG"))
            std::fprintf(stderr, "altimetr: cannot write %s\n", pngFile.c_str());
        // Rejecting ends the dialog's loop and lets the held-up step return. A modal widget that
        // is not a QDialog is photographed but left open.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
}

// The window with one of its menus open (a menu is a window of its own, painted in at its place).
void GrabMenu(TAltimetr_BMP& window, const QString& menuName, const std::string& pngFile) {
    // The menu is looked up by its object name, not its caption, so the language in use does not
    // matter. An unknown name is passed over without a picture.
    auto* menu = window.findChild<QMenu*>(menuName);
    if (menu == nullptr) return;
    // popup returns at once, where exec would wait for a choice. The place is just under the
    // menu's title, as when it is opened by hand.
    menu->popup(window.mapToGlobal(window.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    // Gives the menu its chance to be laid out and painted before both grabs.
    QApplication::processEvents();
    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    // The menu's position is in screen coordinates, as it is a top-level window, and has to be
    // turned into the window's own before it can be used in the picture.
    painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    menu->hide();
    if (!picture.save(QString::fromStdString(pngFile), "PNG"))
        std::fprintf(stderr, "altimetr: cannot write %s\n", pngFile.c_str());
}

// The window photographed once the download has passed a third of the flight, then cancelled.
void GrabDuringDownload(TAltimetr_BMP& window, const std::string& pngFile) {
    // The timer may delete itself while the download is still running inside the click below.
    // QPointer then turns null, so the last line can tell whether there is anything left to
    // delete.
    QPointer<QTimer> poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, pngFile] {
        const DeviceRun& run = window.Model().run;
        // A tick at 29 percent does nothing; the first one at 30 or more takes the picture.
        if (!run.progressVisible || run.percent < 30) return;
        window.ShowState();
        if (!window.grab().save(QString::fromStdString(pngFile), "PNG"))
            std::fprintf(stderr, "altimetr: cannot write %s\n", pngFile.c_str());
        window.CancelDownload();
        poll->deleteLater();
    });
    // Started before the click, because the click returns only after the download has ended. The
    // ticks come while the download lets events through.
    poll->start(5);
    window.B_Odczyt_AltimetruClick();
    if (poll) poll->deleteLater(); // the download ended before a third
}

// The desk with one step done, photographed: "117:desk.png" issues to 117, an empty number takes back.
void GrabDesk(TAltimetr_BMP& window, const std::string& value, bool issue) {
    const QString text = QString::fromStdString(value);
    // Only the first colon divides: "117:C:/desk.png" gives number 117 and file "C:/desk.png". For
    // a return the whole value is the file name and the number stays empty.
    const std::string number = issue ? text.section(QLatin1Char(':'), 0, 0).toStdString() : std::string();
    const std::string pngFile = issue ? text.section(QLatin1Char(':'), 1).toStdString() : value;
    // Without a device the desk gets a null adapter.
    DeskDialog desk(&window, window.Model(), window.Device() ? window.Device()->Adapter() : nullptr, nullptr);
    // show, not exec, so that control comes back here to type the number and take the picture. The
    // desk goes away when this function ends.
    desk.show();
    desk.TypeNumber(number);
    if (issue)
        desk.Issue();
    else
        desk.TakeBack();
    QApplication::processEvents();
    if (!desk.grab().save(QString::fromStdString(pngFile), "PNG"))
        std::fprintf(stderr, "altimetr: cannot write %s\n", pngFile.c_str());
}

void SaveFile(TAltimetr_BMP& window, const std::string& name) {
    MainWindowModel& model = window.Model();
    // The bytes are made from the flights and from the text E_TempGl holds at this moment, so
    // earlier steps that change either show in the file.
    const std::vector<uint8_t> image = commands::ImageToSave(model.flights, model.fields.E_TempGl.text);
    if (!files::WriteFileAtomically(name, image))
        std::fprintf(stderr, "altimetr: cannot write %s\n", name.c_str());
}

// Cuts the step at its first "=" only: "load=a=b" is name "load" with value "a=b", and "filter"
// has an empty value. Blanks are trimmed from the name but kept in the value. A value cannot hold
// a comma, since the script has been cut there already; that is why steps with several numbers
// part them with colons.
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
        // The step does nothing when there is no about window. It is shown first so that the grab
        // gets it laid out, then hidden so that it does not stay over the main window.
        if (QWidget* about = window.AboutWindow()) {
            about->show();
            QApplication::processEvents();
            about->grab().save(QString::fromStdString(value), "PNG");
            about->hide();
        }
    } else if (name == QLatin1String("contest")) {
        OpenContestAt(window.Model(), value, true); // a picture is taken without questions
        window.ShowState();
    } else if (name == QLatin1String("size")) {
        // The window as a smaller screen shows it maximised: "size=1366x740".
        const QStringList sides = QString::fromStdString(value).split(QLatin1Char('x'));
        // Anything but two parts is ignored. A maximised window is brought back to normal first,
        // so that the size asked for can take effect.
        if (sides.size() == 2) {
            window.showNormal();
            window.resize(sides[0].toInt(), sides[1].toInt());
            QApplication::processEvents();
        }
    } else if (name == QLatin1String("results")) {
        window.ContestResults1Click();
    } else if (name == QLatin1String("classes")) {
        window.ContestClasses1Click();
    } else if (name == QLatin1String("round")) {
        // Text that does not start with a number gives round 0.
        window.Model().contest.round = std::atoi(value.c_str());
        window.ShowState();
    } else if (name == QLatin1String("deskissue") || name == QLatin1String("deskreturn")) {
        GrabDesk(window, value, name == QLatin1String("deskissue"));
    } else if (name == QLatin1String("modal")) {
        // Takes no picture yet; it waits for the dialog of a later step.
        GrabNextModal(value);
    } else if (name == QLatin1String("menu")) {
        // The value is the menu's object name, a colon and the picture file.
        GrabMenu(window, QString::fromStdString(value).section(QLatin1Char(':'), 0, 0),
                 QString::fromStdString(value).section(QLatin1Char(':'), 1).toStdString());
    } else if (name == QLatin1String("readcancel")) {
        GrabDuringDownload(window, value);
    } else if (name == QLatin1String("picture")) {
        // With a name: the picture as Save Picture writes it, past the dialog; without: the dialog.
        if (value.empty()) {
            window.ZapiszObraz1Click();
        } else {
            // The print title has to be in the model and shown before WritePicture, so that the
            // picture carries it. The screen title is put back afterwards, so later steps and the
            // final picture do not.
            BuildPrintTitle(window.Model());
            window.ShowState();
            window.WritePicture(PictureFileFor(value));
            RestoreScreenTitle(window.Model());
            window.ShowState();
        }
    } else if (name == QLatin1String("double")) {
        window.findChild<QAction*>(QStringLiteral("PictureDoubleScale1"))->trigger();
    } else if (name == QLatin1String("drop") || name == QLatin1String("dropcompare")) {
        QWidget* target = name == QLatin1String("drop")
                              ? static_cast<QWidget*>(window.Chart())
                              : window.findChild<QWidget*>(QStringLiteral("GroupB_Por"));
        // The drop lands in the middle of the chart, or of the GroupB_Por box for "dropcompare".
        // geometry() gives that point in the coordinates of the target's parent.
        window.DropFlightFile(value, target->geometry().center());
    } else if (name == QLatin1String("print")) {
        // Set before the print handler runs, so that its output goes to this PDF. Nothing here
        // sets the printer back, so the settings hold for later steps.
        window.Printer().setOutputFormat(QPrinter::PdfFormat);
        window.Printer().setOutputFileName(QString::fromStdString(value));
        window.Drukuj1Click();
    } else if (name == QLatin1String("title")) {
        // Unlike the "picture" step, this leaves the print title in place for the steps that
        // follow and for the final picture.
        BuildPrintTitle(window.Model());
        window.ShowState();
    } else if (name == QLatin1String("zoom")) {
        const QStringList range = QString::fromStdString(value).split(QLatin1Char(':'));
        if (range.size() == 2) {
            ChartModel& chart = window.Model().chart;
            // The axis must stop choosing its own range for the two limits to hold: "zoom=200:900"
            // shows samples 200 to 900. Chart1Zoom comes after both are set, as it works from the
            // model.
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
        // A negative double cannot be converted to an unsigned index, so it reads sample 0, though
        // the pointer still goes to the negative x. With 12.7 the height is that of sample 12 and
        // the pointer stands at 12.7. With 150 on a curve of 100 samples and a left axis from 0 to
        // 80 the height is 40.
        const std::size_t k = x < 0 ? 0 : static_cast<std::size_t>(x);
        const double metres = k < values.size() ? values[k] : (chart->LeftMin() + chart->LeftMax()) / 2;
        const QPoint at = chart->PixelAt(x, metres);
        QWidget* plot = chart->findChild<QWidget*>(QStringLiteral("Chart1Plot"));
        // Handed straight to the plot and dealt with before sendEvent returns, so the real pointer
        // does not move. sendEvent does not take ownership, so the event may live on the stack.
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
    } else if (name == QLatin1String("drag")) {
        // A zoom rectangle from sample FROM to TO between the altitudes HIGH and LOW.
        const QStringList p = QString::fromStdString(value).split(QLatin1Char(':'));
        if (p.size() == 4) {
            ChartView* chart = window.Chart();
            // The values come as FROM:TO:HIGH:LOW but are paired by corner: "drag=100:400:80:20"
            // goes from sample 100 at 80 to sample 400 at 20. The pixels follow the axes as
            // earlier steps left them.
            chart->DragRectangle(chart->PixelAt(p[0].toDouble(), p[2].toDouble()),
                                 chart->PixelAt(p[1].toDouble(), p[3].toDouble()));
        }
    } else {
        std::fprintf(stderr, "altimetr: unknown screenshot step %s\n", name.toLocal8Bit().constData());
    }
}

} // namespace

void ScheduleScreenshot(TAltimetr_BMP& window, const std::string& pngFile, const std::string& script) {
    // Returns at once; the steps run later from the event loop. The strings are copied for that,
    // and with `window` as context the timer does not fire once the window is gone.
    QTimer::singleShot(700, &window, [&window, pngFile, script] {
        // Empty parts are dropped: "read,,filter" is two steps, and an empty script goes straight
        // on to the final picture.
        for (const QString& step :
             QString::fromStdString(script).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            RunStep(window, step);
            // Lets the repaints and posted events of one step finish before the next builds on
            // them.
            QApplication::processEvents();
        }
        // Started only when the last step has returned, so a step held up by a dialog delays the
        // final picture too. The pause leaves time for the last repaint.
        QTimer::singleShot(300, &window, [&window, pngFile] {
            const bool saved = window.grab().save(QString::fromStdString(pngFile), "PNG");
            if (!saved) std::fprintf(stderr, "altimetr: cannot write %s\n", pngFile.c_str());
            // A picture run asks nobody anything on its way out: its downloads are for looking at.
            window.Model().unsavedDownload = false;
            window.close();
        });
    });
}

} // namespace alt::ui
