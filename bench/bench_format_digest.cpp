// The number formatting of the CSV export and the digest that names a flight image, each on what one
// large flight makes: 65000 altitudes (whole centimetres times 0.01, as the CSV has them) and a
// 60 kB image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/sha256.h"

namespace {

// A climb to 600 m and a slow descent with centimetre noise, as the long virtual flight has it.
std::vector<double> FlightAltitudes() {
    std::vector<double> metres;
    uint32_t state = 7;
    for (int i = 0; i < 65000; ++i) {
        state = state * 1664525u + 1013904223u;
        const int32_t climb = i < 600 ? i * 100 : 60000 - (i - 600) * 92 / 100;
        metres.push_back((climb + static_cast<int32_t>(state >> 28) - 8) * 0.01);
    }
    return metres;
}

void BM_CsvValuesOfALongFlight(benchmark::State& bench) {
    const std::vector<double> metres = FlightAltitudes();
    for (auto _ : bench) {
        std::string csv;
        csv.reserve(metres.size() * 8);
        for (const double m : metres) {
            alt::AppendCsvValue(csv, m, '.');
            csv += "\r\n";
        }
        benchmark::DoNotOptimize(csv.data());
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(metres.size()));
}
BENCHMARK(BM_CsvValuesOfALongFlight)->Unit(benchmark::kMicrosecond);

void BM_OneDecimalFields(benchmark::State& bench) {
    const std::vector<double> metres = FlightAltitudes();
    for (auto _ : bench)
        for (const double m : metres)
            benchmark::DoNotOptimize(alt::FormatOneDecimal(m));
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(metres.size()));
}
BENCHMARK(BM_OneDecimalFields)->Unit(benchmark::kMicrosecond);

// Argument 0: the portable code, 1: the processor's SHA instructions (skipped where it has none).
void BM_Sha256OfAFlightImage(benchmark::State& bench) {
    const auto engine =
        bench.range(0) == 0 ? alt::Sha256Engine::Portable : alt::Sha256Engine::ShaInstructions;
    if (!alt::Sha256EngineAvailable(engine)) {
        bench.SkipWithError("this processor has no SHA instructions");
        return;
    }
    std::vector<uint8_t> image(60000);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 131 + 7);
    for (auto _ : bench)
        benchmark::DoNotOptimize(alt::Sha256Hex(image, engine));
    bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_Sha256OfAFlightImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
