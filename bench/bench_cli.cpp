// altimetr-cli's file commands as a user runs them, without the process start: a 65000-line series
// through `filter --series` (parsing, both filter passes as spikes are replaced, output), and 200
// measurement files of 35000 samples through `filter --json` in one command (spread over the cores).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/cli.h"
#include "core/language.h"
#include "sim/flight_synth.h"

namespace {

namespace fs = std::filesystem;

// Counts what is written and keeps nothing, as a pipe into another program costs little.
class CountingBuffer : public std::streambuf {
  public:
    std::size_t bytes = 0;

  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
    int_type overflow(int_type c) override {
        ++bytes;
        return c;
    }
};

int RunCommand(const std::string& name, std::vector<std::string> words, std::ostream& out,
               std::ostream& err) {
    for (const auto& c : alt::cli::Commands()) {
        if (name != c.name) continue;
        alt::cli::Args args(std::move(words), alt::Language::English);
        return c.run(args, out, err);
    }
    return -1;
}

fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("altimetr-bench-cli-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// Removes the folder at exit; it keeps its own copy of the name, which outlives Folder()'s.
struct RemoveFolder {
    fs::path folder = Folder();
    ~RemoveFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
} removeFolderAtExit;

// 65000 lines at 50 samples per second: climb to 200 m, a slow glide down, noise of about 0.3 m, spikes on
// the ground and a 3 s ramp on the glide to 30 m above the apex that spike removal replaces (so the second
// pass runs).
std::string Series65000() {
    const fs::path path = Folder() / "series.txt";
    if (fs::exists(path)) return path.string();
    std::uint64_t state = 14;
    const auto uniform = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    };
    std::ofstream out(path);
    char line[32];
    for (int i = 0; i < 65000; ++i) {
        const double t = i / 50.0;
        double h = t < 8 ? 200 * (1 - (1 - t / 8) * (1 - t / 8)) : std::max(0.0, 200 - 0.18 * (t - 8));
        h += (uniform() + uniform() + uniform() + uniform() - 2) * 0.5;
        if (i % 9000 == 4500) h += 25 + 10 * uniform();
        if (t > 20.0 && t < 23.0) h += 10.0 * (t - 20.0);
        std::snprintf(line, sizeof line, "%.2f\n", h);
        out << line;
    }
    return path.string();
}

void BM_FilterSeriesCommand(benchmark::State& state) {
    const std::string series = Series65000();
    CountingBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        if (RunCommand("filter", {"--series", series, "--rate", "500"}, out, out) != 0)
            state.SkipWithError("failed");
    }
}
BENCHMARK(BM_FilterSeriesCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200 files of 35000 samples at 50 per second (BMP388), every fifth with spikes and short dips.
std::vector<std::string> TwoHundredFlights() {
    std::vector<std::string> paths;
    std::vector<std::vector<uint8_t>> images;
    for (int kind = 0; kind < 10; ++kind) {
        alt::sim::FlightRecipe recipe;
        recipe.serialNumber = 4321;
        recipe.samplingCode = 6; // 50 samples per second
        recipe.shape.apexMetres = 150.0 + 10 * kind;
        recipe.shape.climbSeconds = 7.0;
        recipe.shape.descentRate = recipe.shape.apexMetres / 685.0;
        recipe.shape.noiseMetres = 0.3;
        recipe.shape.seed = static_cast<uint32_t>(100 + kind);
        if (kind % 5 == 0) {
            recipe.shape.upwardSpikes = 6;
            recipe.shape.shortDips = 3;
        }
        images.push_back(alt::sim::SynthesizeFlight(recipe).stream);
    }
    for (int i = 0; i < 200; ++i) {
        const fs::path path = Folder() / ("flight" + std::to_string(i) + ".alt");
        const auto& image = images[static_cast<std::size_t>(i) % images.size()];
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        paths.push_back(path.string());
    }
    return paths;
}

void BM_FilterTwoHundredFlightsJson(benchmark::State& state) {
    static const std::vector<std::string> flights = TwoHundredFlights();
    CountingBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        std::vector<std::string> words = flights;
        words.push_back("--json");
        if (RunCommand("filter", std::move(words), out, out) != 0) state.SkipWithError("failed");
    }
    state.counters["output_MB"] = static_cast<double>(sink.bytes) / state.iterations() / 1e6;
}
BENCHMARK(BM_FilterTwoHundredFlightsJson)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
