// How long the chart takes to redraw a long flight (35000 points at 50 samples per second, about
// 12 minutes) with its acceleration curve, its dashed readings and a comparison flight: full view,
// zoomed, and one step of panning. The pen variants show the price of wide and of antialiased pens
// (the chart draws 2-pixel pens without antialiasing). Then the contest panel of a large contest:
// opening it, and what an ordinary command costs with it open.
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <qcustomplot.h>
#include <random>
#include <vector>

#include "core/device_rules.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "files/measurement_file.h"
#include "files/settings_store.h"
#include "sim/flight_synth.h"
#include "support/recording_prompts.h"
#include "ui/logic/chart_model.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/window_model.h"

#include "analysis/chart_analysis.h"
#include "ui/chart_view.h"
#include "ui/contest_dock.h"
#include "ui/logic/chart_model.h"
#include "ui/logic/chart_texts.h"
#include "ui/main_window.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kPoints = 35000;
constexpr int kRate = 500; // samples per 10 s

QApplication& App() {
    static int argc = 1;
    static char name[] = "bench_ui";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

double Flight(int k, double apex, double seconds) {
    const double t = k / 50.0;
    if (t < 5) return 0;
    if (t < 5 + seconds) return apex * std::sin((t - 5) / seconds * M_PI / 2);
    return std::max(0.0, apex - (t - 5 - seconds) * 0.9);
}

alt::ui::ChartModel LongFlightModel() {
    alt::ui::ChartModel m;
    alt::ui::InitialiseChart(m);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (int k = 0; k < kPoints; ++k) {
        const double reading = Flight(k, 600, 15) + noise(random);
        const std::string label =
            k % (kRate / 10 * 10) == 0 ? std::to_string(k / (kRate / 10)) : std::string();
        m.Series(1).Add(Flight(k, 600, 15), label);
        m.Series(5).Add(reading);
        if (k < kPoints - 2) m.Series(2).Add(k == 0 ? 0 : (Flight(k, 600, 15) - Flight(k - 1, 600, 15)));
        m.Series(3).Add(Flight(k, 560, 13) + noise(random));
    }
    m.left.automatic = false;
    m.left.automaticMaximum = false;
    m.left.maximum = 620;
    m.geometry.windowExists = true;
    m.overlays.axisRate = kRate;
    m.overlays.compareShown = true;
    return m;
}

struct Scene {
    alt::ui::ChartView view;
    alt::ui::ChartModel model = LongFlightModel();
    Scene() {
        view.resize(1450, 750);
        view.show();
        view.Show(model);
        App().processEvents();
    }
};

Scene& TheScene() {
    App();
    static Scene scene;
    return scene;
}

void SetPens(Scene& s, int width, bool antialiased) {
    QCustomPlot* plot = s.view.Plot();
    plot->setNotAntialiasedElements(antialiased ? QCP::aeNone : QCP::aePlottables);
    plot->setAntialiasedElements(antialiased ? QCP::aePlottables : QCP::aeNone);
    for (int i : {0, 2}) {
        QCPGraph* graph = s.view.Plot()->graph(i);
        QPen pen = graph->pen();
        pen.setWidth(width);
        graph->setPen(pen);
        graph->setAntialiased(antialiased);
    }
}

void Restore(Scene& s) {
    s.model.bottom.automatic = true;
    s.view.Show(s.model);
}

void BM_ReplotWholeFlight(benchmark::State& state) {
    Scene& s = TheScene();
    Restore(s);
    SetPens(s, static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        s.view.Plot()->replot(QCustomPlot::rpImmediateRefresh);
    SetPens(s, 1, false);
    Restore(s);
}
BENCHMARK(BM_ReplotWholeFlight)
    ->ArgNames({"pen", "aa"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

void BM_ZoomToTwentySeconds(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state) {
        s.model.bottom.automatic = false;
        s.model.bottom.minimum = 100;
        s.model.bottom.maximum = 1100;
        s.view.Show(s.model); // ranges, labels and the replot a zoom causes
    }
    Restore(s);
}
BENCHMARK(BM_ZoomToTwentySeconds)->Unit(benchmark::kMillisecond);

void BM_PanStep(benchmark::State& state) {
    Scene& s = TheScene();
    QCustomPlot* plot = s.view.Plot();
    plot->xAxis->setRange(2000, 12000);
    double shift = 0;
    for (auto _ : state) {
        shift = shift > 5000 ? 0 : shift + 50;
        plot->xAxis->setRange(2000 + shift, 12000 + shift);
        plot->replot(QCustomPlot::rpImmediateRefresh);
    }
    Restore(s);
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

void BM_ShowModelUnchanged(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        s.view.Show(s.model);
}
BENCHMARK(BM_ShowModelUnchanged)->Unit(benchmark::kMillisecond);

// The largest measurement file the tool loads (the receive buffer's 140000 bytes: about 35000 samples at 50
// per second) from disk to a drawn chart, as the Load button does: read, decode, series, presenter, chart
// view, replot.
void BM_LoadLargestFileToDrawnChart(benchmark::State& state) {
    Scene& s = TheScene();
    alt::sim::FlightRecipe recipe;
    recipe.serialNumber = 4321;
    recipe.samplingCode = 6; // 50 samples per second
    recipe.shape.apexMetres = 600.0;
    recipe.shape.climbSeconds = 12.0;
    recipe.shape.descentRate = 600.0 / 700.0; // longer than the buffer holds
    recipe.shape.noiseMetres = 0.3;
    std::vector<uint8_t> image = alt::sim::SynthesizeFlight(recipe).stream;
    image.resize(std::min<std::size_t>(image.size(), alt::files::kMaxMeasurementFileBytes));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("altimetr-bench-largest-" + std::to_string(::getpid())))
            .string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));

    alt::FlightState flights;
    alt::DeviceIdentity device;
    alt::files::SettingsStore store;
    alt::testing::RecordingPrompts prompts;
    alt::ui::MainWindowModel model(flights, device, store, prompts);
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        if (!alt::files::ReadFileBytes(path, alt::files::kMaxMeasurementFileBytes, bytes)) {
            state.SkipWithError("cannot read the flight");
            break;
        }
        alt::ui::ShowLoadedFlight(model, bytes, alt::files::FileNameOnly(path));
        s.view.Show(model.chart);
        s.view.Plot()->replot(QCustomPlot::rpImmediateRefresh);
    }
    state.counters["points"] = static_cast<double>(model.chart.Series(1).Count());
    std::filesystem::remove(path);
    Restore(s);
}
BENCHMARK(BM_LoadLargestFileToDrawnChart)->Unit(benchmark::kMillisecond);

// The read-out under the pointer on the longest flight the altimeter holds (65000 points) and a
// comparison at another rate: the look-up by binary search and its text, for pointer positions spread
// over the flight; then the whole mouse move on the chart view, with the read-out layer redrawn.
void BM_ReadOutLookup(benchmark::State& state) {
    constexpr std::size_t kLongest = 65000;
    std::vector<double> altitude(kLongest), change(kLongest - 2), compare(kLongest);
    for (std::size_t k = 0; k < kLongest; ++k) {
        altitude[k] = Flight(static_cast<int>(k), 600, 15);
        compare[k] = Flight(static_cast<int>(k), 560, 13);
    }
    for (std::size_t k = 1; k < change.size(); ++k)
        change[k] = altitude[k] - altitude[k - 1];
    const alt::analysis::ReadOutSource source{altitude, change, kRate, compare, {0.4, 0.0}};
    double x = 0;
    for (auto _ : state) {
        x = x > kLongest ? 0.37 : x + 997.31;
        const std::string text =
            alt::ui::ReadOutText(alt::analysis::ReadOutAt(source, x), true, alt::Language::English);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ReadOutLookup)->Unit(benchmark::kMicrosecond);

void BM_MouseMoveReadOut(benchmark::State& state) {
    Scene& s = TheScene();
    QCustomPlot* plot = s.view.Plot();
    const QRect area = plot->axisRect()->rect();
    int x = area.left();
    for (auto _ : state) {
        x = x >= area.right() ? area.left() : x + 7;
        QMouseEvent move(QEvent::MouseMove, QPointF(x, area.center().y()),
                         plot->mapToGlobal(QPointF(x, area.center().y())), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
    }
}
BENCHMARK(BM_MouseMoveReadOut)->Unit(benchmark::kMicrosecond);

// A contest of `count` flights as the folder gives them: every tenth doubtful, every fiftieth void,
// one file that is no flight.
alt::ui::ContestView LargeContest(int count) {
    alt::ui::ContestView view;
    if (count == 0) return view;
    view.folder = alt::contest::ContestFolder{};
    view.folder->name = "Puchar Wisły";
    for (int i = 0; i < count; ++i) {
        alt::contest::Row row;
        row.round = 1 + i % 5;
        row.competitor = static_cast<uint32_t>(100 + i / 5);
        row.serial = static_cast<uint32_t>(2000 + i);
        row.rawMaxM = 150.0 + (i * 37) % 200 / 10.0;
        row.apexM = *row.rawMaxM - 0.4;
        row.confidence = i % 10 == 0 ? 0 : 2;
        row.readAt = "2026-05-03T14:22:05";
        row.file = "R" + std::to_string(row.round) + "_Z" + std::to_string(row.competitor) + "_S" +
                   std::to_string(row.serial) + "_20260503-142205.alt";
        row.path = "/contest/" + row.file;
        row.voided = i % 50 == 7;
        if (row.voided) row.voidReason = "lina zerwana";
        if (i == count / 2) row.problem = alt::contest::RowProblem::Empty;
        view.rows.push_back(row);
    }
    return view;
}

// A main window on a private settings store, as the program starts it, with its Read button on the
// virtual altimeter.
struct BenchWindow {
    QTemporaryDir dir;
    std::unique_ptr<alt::files::SettingsStore> store;
    alt::FlightState flights;
    alt::DeviceIdentity device;
    alt::testing::RecordingPrompts prompts;
    std::unique_ptr<alt::ui::TAltimetr_BMP> window;

    BenchWindow() {
        App();
        alt::files::SettingsLocations where;
        where.DataFolder = dir.filePath(QStringLiteral("data")).toStdString();
        where.ProgramPath = dir.filePath(QStringLiteral("bin/altimetr")).toStdString();
        where.SettingsFile = dir.filePath(QStringLiteral("settings.ini")).toStdString();
        where.DocumentsFolder = dir.path().toStdString();
        store = std::make_unique<alt::files::SettingsStore>(where);
        store->WriteString("UpdateCheck", "0");
        window = std::make_unique<alt::ui::TAltimetr_BMP>(flights, device, *store, alt::ui::WindowOptions{},
                                                          &prompts);
        window->show();
        QApplication::processEvents();
    }
    void ShowContest(alt::ui::ContestView contest) {
        window->Model().contest = std::move(contest);
        window->ShowState();
        QApplication::processEvents();
    }
};

// The panel opened on a contest in the window and drawn once, as when the window starts with a
// remembered contest.
void BM_ContestPanelOpen(benchmark::State& state) {
    BenchWindow w;
    const alt::ui::ContestView contest = LargeContest(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.ShowContest(contest);
        w.window->grab();
        state.PauseTiming();
        w.ShowContest({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ContestPanelOpen)->ArgName("rows")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// A command that changes nothing in the contest (the values on the chart, on and off) in a window with
// no contest and with a large one open.
void BM_CommandWithContestOpen(benchmark::State& state) {
    BenchWindow w;
    w.ShowContest(LargeContest(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        w.window->Warto1Click();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CommandWithContestOpen)->ArgName("rows")->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
