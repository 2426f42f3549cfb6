// The standings page of a contest with a large roster: what `serve` and `publish` make from a folder of
// a few flights and a roster of 12 500 to 100 000 competitors (the roster's limit). Its cost should grow
// with the roster's size, not with its square.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "commands/contest_standings.h"
#include "contest/flight_name.h"
#include "platform/cache_folder.h"
#include "sim/flight_synth.h"
#include "sim/profiles.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path r =
            fs::temp_directory_path() / ("altimetr-bench-standings-" + std::to_string(::getpid()));
        fs::create_directories(r / "cache");
        // The benchmark's results cache stays beside its folders, out of the user's home.
        ::setenv(alt::platform::kCacheFolderVariable, (r / "cache").c_str(), 1);
        return r;
    }();
    return root;
}

struct RemoveRoot {
    ~RemoveRoot() {
        std::error_code ignored;
        fs::remove_all(Root(), ignored);
    }
} removeRootAtExit;

// A contest of 20 flights in two classes and a roster of `competitors` lines.
std::string Folder(int competitors) {
    static std::map<int, std::string> made;
    if (const auto found = made.find(competitors); found != made.end()) return found->second;
    const fs::path f = Root() / ("contest-" + std::to_string(competitors));
    fs::create_directories(f);
    std::ofstream roster(f / "roster.csv");
    // Short lines, so that 100 000 of them stay within the roster's 4 MB.
    roster << "competitor,name,club,class,team\n";
    for (int i = 1; i <= competitors; ++i)
        roster << i << ",Z " << i << ",K" << i % 300 << "," << (i % 2 ? "S1A" : "S1B") << ",D" << i % 1000
               << "\n";
    roster.close();
    const alt::sim::Profile base = *alt::sim::FindProfile("default");
    for (int i = 0; i < 20; ++i) {
        alt::sim::Profile p = base;
        p.recipe.shape.apexMetres = 120.0 + i * 9;
        p.recipe.shape.seed = static_cast<uint32_t>(2000 + i);
        p.recipe.competitorNumber = static_cast<uint16_t>(1 + i);
        const std::vector<uint8_t> image = alt::sim::SynthesizeFlight(p.recipe).stream;
        const alt::contest::FlightName name{
            1, p.recipe.competitorNumber, p.recipe.serialNumber, {2026, 6, 13, 10, i, 0}, 1};
        std::ofstream(f / alt::contest::FlightFileName(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    const auto standings = alt::commands::ReadContestStandings(f.string());
    if (standings.setup.roster.entries.size() != static_cast<std::size_t>(competitors))
        std::fprintf(stderr, "the roster of %d was not read whole\n", competitors);
    return made[competitors] = f.string();
}

// The folder read (cache warm) and its page made: what one request cost when every request made it.
void BM_StandingsPageFromFolder(benchmark::State& state) {
    const std::string folder = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto standings = alt::commands::ReadContestStandings(folder);
        benchmark::DoNotOptimize(alt::commands::StandingsPageHtml(standings, alt::Language::English));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StandingsPageFromFolder)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

// The page alone, from standings read once.
void BM_StandingsPageOnly(benchmark::State& state) {
    const auto standings = alt::commands::ReadContestStandings(Folder(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(alt::commands::StandingsPageHtml(standings, alt::Language::English));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StandingsPageOnly)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity();

} // namespace
