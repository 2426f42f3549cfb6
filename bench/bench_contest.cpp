// A contest folder of 200 flights as a judge's laptop holds it at the end of a day: the virtual
// altimeter's models at their sampling rates (10 to 50 per second), each flight its own, named as the
// contest saves them. Opened cold (every flight decoded and filtered, the cache written) and opened
// again with the cache; the window should show the table within 2 s.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/contest_commands.h"
#include "contest/contest_folder.h"
#include "contest/flight_name.h"
#include "contest/results_cache.h"
#include "contest/scoring.h"
#include "platform/cache_folder.h"
#include "sim/flight_synth.h"
#include "sim/profiles.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path f =
            fs::temp_directory_path() / ("altimetr-bench-contest-" + std::to_string(::getpid()));
        fs::create_directories(f / "cache");
        // The benchmark's results cache stays beside its folder, out of the user's home.
        ::setenv(alt::platform::kCacheFolderVariable, (f / "cache").c_str(), 1);
        const char* profiles[] = {"default", "bmp180", "bmp280", "bmp388", "hx", "q2b", "spikes", "noisy"};
        for (int i = 0; i < 200; ++i) {
            alt::sim::Profile p = *alt::sim::FindProfile(profiles[i % 8]);
            p.recipe.shape.apexMetres = 120.0 + (i * 7) % 200;
            p.recipe.shape.seed = static_cast<uint32_t>(1000 + i);
            p.recipe.competitorNumber = static_cast<uint16_t>(1 + i % 40);
            const std::vector<uint8_t> image = alt::sim::SynthesizeFlight(p.recipe).stream;
            const alt::contest::FlightName name{1 + i / 40,
                                                p.recipe.competitorNumber,
                                                p.recipe.serialNumber,
                                                {2026, 6, 13, 9 + i / 60, i % 60, 0},
                                                1};
            std::ofstream(f / alt::contest::FlightFileName(name), std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()),
                       static_cast<std::streamsize>(image.size()));
        }
        return f;
    }();
    return folder;
}

// A folder of `count` flights, each its own bytes (its own seed and apex), in nine rounds of up to 999
// competitors: for how reading a folder grows with its size. Made on four threads; kept for the next
// run (and for timing whole commands on it) when ALTIMETR_BENCH_KEEP is set.
fs::path FolderOf(int count) {
    const fs::path f =
        fs::temp_directory_path() / ("altimetr-bench-contest-flights-" + std::to_string(count));
    if (fs::exists(f / "done")) return f;
    fs::create_directories(f);
    const char* profiles[] = {"default", "bmp280", "bmp388", "hx"};
    const auto make = [&](int first, int step) {
        for (int i = first; i < count; i += step) {
            alt::sim::Profile p = *alt::sim::FindProfile(profiles[i % 4]);
            p.recipe.shape.apexMetres = 100.0 + (i * 7) % 300 + 0.1 * (i % 10);
            p.recipe.shape.seed = static_cast<uint32_t>(5000 + i);
            p.recipe.competitorNumber = static_cast<uint16_t>(1 + i / 9 % 999);
            const std::vector<uint8_t> image = alt::sim::SynthesizeFlight(p.recipe).stream;
            const alt::contest::FlightName name{1 + i % 9,
                                                p.recipe.competitorNumber,
                                                p.recipe.serialNumber,
                                                {2026, 6, 13, 8 + i / 3600 % 12, i / 60 % 60, i % 60},
                                                1};
            std::ofstream(f / alt::contest::FlightFileName(name), std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()),
                       static_cast<std::streamsize>(image.size()));
        }
    };
    std::vector<std::thread> makers;
    for (int t = 0; t < 4; ++t)
        makers.emplace_back(make, t, 4);
    for (auto& maker : makers)
        maker.join();
    std::ofstream(f / "done");
    return f;
}

// A folder read again with its results cache, at 1000 and at 10 000 flights: the second at most about
// ten times the first.
void BM_OpenContestWarm(benchmark::State& state) {
    const std::string folder = FolderOf(static_cast<int>(state.range(0))).string();
    (void)alt::commands::ReadContestFolder(folder); // makes the cache
    for (auto _ : state) {
        const auto table = alt::commands::ReadContestFolder(folder);
        if (table.rows.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
    }
}
BENCHMARK(BM_OpenContestWarm)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

struct RemoveFolder {
    fs::path folder = Folder();
    ~RemoveFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        if (std::getenv("ALTIMETR_BENCH_KEEP")) return;
        for (const int count : {1000, 10000})
            fs::remove_all(fs::temp_directory_path() /
                               ("altimetr-bench-contest-flights-" + std::to_string(count)),
                           ignored);
    }
} removeFolderAtExit;

void BM_OpenContestCold(benchmark::State& state) {
    const std::string folder = Folder().string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(*alt::contest::ResultsCachePath(folder));
        state.ResumeTiming();
        const auto table = alt::commands::ReadContestFolder(folder);
        if (table.rows.size() != 200) state.SkipWithError("not 200 rows");
    }
}
BENCHMARK(BM_OpenContestCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OpenContestCached(benchmark::State& state) {
    const std::string folder = Folder().string();
    (void)alt::commands::ReadContestFolder(folder); // makes the cache
    for (auto _ : state) {
        const auto table = alt::commands::ReadContestFolder(folder);
        if (table.rows.size() != 200) state.SkipWithError("not 200 rows");
    }
}
BENCHMARK(BM_OpenContestCached)->Unit(benchmark::kMillisecond)->UseRealTime();

// The results cache of a folder of N flights written and read back: both linear in N (10 000 flights
// at most about ten times 1000).
alt::contest::FiguresByDigest ManyFigures(int count) {
    alt::contest::FiguresByDigest figures;
    for (int i = 0; i < count; ++i) {
        char digest[65];
        std::snprintf(digest, sizeof digest, "%064x", i * 2654435761u);
        alt::contest::FlightFigures f;
        f.competitor = static_cast<uint32_t>(i % 500);
        f.serial = 2345;
        f.rawMaxM = 100.0 + i % 300;
        f.apexM = 99.5 + i % 300;
        f.confidence = 2;
        figures[digest] = f;
    }
    return figures;
}

void BM_ResultsCacheWrite(benchmark::State& state) {
    const auto figures = ManyFigures(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(alt::contest::CacheText("bench", figures));
}
BENCHMARK(BM_ResultsCacheWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ResultsCacheRead(benchmark::State& state) {
    const std::string text = alt::contest::CacheText("bench", ManyFigures(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const auto figures = alt::contest::ParseCacheText(text, "bench");
        if (figures.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("entries lost");
    }
}
BENCHMARK(BM_ResultsCacheRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A large target class ranked as every sheet ranks it: 500 competitors, nine rounds at a target each,
// every distance rounded on its decimal digits, some series short of a round under a penalty.
void BM_RankTargetClass(benchmark::State& state) {
    alt::contest::ClassRule rule;
    rule.rule = alt::contest::ScoringRule::Target;
    rule.target = 200.0;
    rule.measure = alt::contest::TargetMeasure::Percent;
    rule.missing = alt::contest::MissingRound::Penalty;
    rule.missingPenalty = 50.0;
    std::vector<alt::contest::CompetitorRounds> competitors;
    for (uint32_t c = 1; c <= 500; ++c) {
        alt::contest::CompetitorRounds rounds{c, {}};
        for (int round = 1; round <= 9; ++round)
            if ((c + static_cast<uint32_t>(round)) % 17 != 0)
                rounds.rounds[round] = 150.0 + (c * 7 + round * 13) % 1000 / 10.0;
        competitors.push_back(std::move(rounds));
    }
    for (auto _ : state) {
        const auto standings = alt::contest::RankClass(rule, competitors);
        benchmark::DoNotOptimize(standings.data());
    }
}
BENCHMARK(BM_RankTargetClass)->Unit(benchmark::kMicrosecond);

} // namespace
