// A contest folder of 200 flights as a judge's laptop holds it at the end of a day: the virtual
// altimeter's models at their sampling rates (10 to 50 per second), each flight its own, named as the
// contest saves them. Opened cold (every flight decoded and filtered, the cache written) and opened
// again with the cache; the window should show the table within 2 s.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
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

struct RemoveFolder {
    fs::path folder = Folder();
    ~RemoveFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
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
