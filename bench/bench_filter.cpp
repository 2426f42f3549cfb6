// The filter on the longest flight the altimeter records: 65000 samples at 50 samples per second, with
// noise, spikes near the apex and a dip, from a fixed generator so every run measures the same work.
#include "analysis/robust_apex.h"
#include "filter/estimate_apex.h"
#include "filter/filter_flight_series.h"
#include "filter/parabolic_opening.h"
#include "filter/robust_smooth.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace alt::filter;

constexpr double kRate = 50.0;
constexpr std::size_t kSamples = 65000;

// Integer generator, so the flight is the same on every platform.
class Noise {
  public:
    double Uniform() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
    }
    double Normalish() { return (Uniform() + Uniform() + Uniform() + Uniform() - 2.0) * 1.7320508075688772; }

  private:
    std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// Boost at 60 m/s^2 for 1 s from t = 2 s, coast to about 213 m, parachute descent at 6 m/s, then ground.
std::vector<std::int32_t> LongFlightCentimetres(bool rampedSpike = false) {
    Noise noise;
    std::vector<std::int32_t> cm(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate - 2.0;
        double h = 0.0;
        if (t >= 0.0 && t < 1.0) {
            h = 30.0 * t * t;
        } else if (t >= 1.0) {
            const double c = t - 1.0;
            const double apexTime = 60.0 / 9.81;
            h = c < apexTime ? 30.0 + 60.0 * c - 4.905 * c * c
                             : std::max(0.0, 30.0 + 60.0 * apexTime - 4.905 * apexTime * apexTime -
                                                 6.0 * (c - apexTime));
        }
        h += 0.3 * noise.Normalish();
        const double apexSeconds = 2.0 + 1.0 + 60.0 / 9.81;
        const double fromApex = t + 2.0 - apexSeconds;
        // Short spikes near the apex (the envelope cuts them) unless the ramp stands there.
        if (!rampedSpike && (std::fabs(fromApex - 0.3) < 0.05 || std::fabs(fromApex + 0.8) < 0.03)) h += 35.0;
        if (fromApex > 5.0 && fromApex < 5.2) h -= 15.0; // a dip
        // A 3 s rise to 30 m above the apex that ends in a drop: spike removal replaces it and the
        // second pass has to run on the changed series.
        if (rampedSpike && fromApex > -2.5 && fromApex < 0.5) h += 10.0 * (fromApex + 2.5);
        cm[i] = static_cast<std::int32_t>(std::lround(h * 100.0));
    }
    return cm;
}

std::vector<double> LongFlightMetres() {
    const std::vector<std::int32_t> cm = LongFlightCentimetres();
    std::vector<double> m(cm.size());
    for (std::size_t i = 0; i < cm.size(); ++i)
        m[i] = cm[i] * 0.01;
    return m;
}

void BM_RobustSmooth(benchmark::State& state) {
    const std::vector<double> series = LongFlightMetres();
    const FilterParams params(kRate);
    std::vector<double> out;
    for (auto _ : state) {
        RobustSmooth(series, params, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_ParabolicOpening(benchmark::State& state) {
    const std::vector<double> series = LongFlightMetres();
    std::vector<std::uint8_t> valid(series.size(), 1);
    for (std::size_t i = 0; i < valid.size(); i += 97)
        valid[i] = 0;
    const FilterParams params(kRate);
    std::vector<double> out;
    for (auto _ : state) {
        ParabolicOpening(series, valid, params, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_EstimateApex(benchmark::State& state) {
    const std::vector<double> series = LongFlightMetres();
    const FilterParams params(kRate);
    std::vector<double> envelope;
    ApexResult result;
    for (auto _ : state) {
        EstimateApex(series, params, &envelope, &result);
        benchmark::DoNotOptimize(result);
    }
}

void BM_FilterFlightSeries(benchmark::State& state) {
    const std::vector<std::int32_t> series = LongFlightCentimetres();
    for (auto _ : state) {
        FilteredFlight out = FilterFlightSeries(series, static_cast<unsigned>(kRate * 10));
        benchmark::DoNotOptimize(out.value);
    }
}

// The worst case: spike removal changes the series, so the two passes share nothing.
void BM_FilterFlightSeriesSpikesRemoved(benchmark::State& state) {
    const std::vector<std::int32_t> series = LongFlightCentimetres(true);
    int replaced = 0;
    for (auto _ : state) {
        FilteredFlight out = FilterFlightSeries(series, static_cast<unsigned>(kRate * 10));
        replaced = out.spikesReplaced;
        benchmark::DoNotOptimize(out.value);
    }
    state.counters["spikesReplaced"] = replaced;
}

// The same 65000 samples declared at any rate (samples per 10 s): the cost grows with the windows up to
// the rate the filter runs at directly, and no further.
void BM_FilterFlightSeriesAtRate(benchmark::State& state) {
    const std::vector<std::int32_t> series = LongFlightCentimetres();
    for (auto _ : state) {
        FilteredFlight out = FilterFlightSeries(series, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(out.value);
    }
}

// The second apex estimate on the same longest flight, and on a glider's 30 s tow to 200 m whose flat
// top makes the stretch it fits the longest.
void BM_RobustApex(benchmark::State& state) {
    const std::vector<std::int32_t> cm = LongFlightCentimetres();
    for (auto _ : state)
        benchmark::DoNotOptimize(alt::analysis::ComputeRobustApexOfSeries(cm, 500));
}

void BM_RobustApexLongTow(benchmark::State& state) {
    Noise noise;
    std::vector<std::int32_t> cm(kSamples);
    for (std::size_t i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate - 2.0;
        const double u = std::clamp(1.0 - t / 30.0, 0.0, 1.0);
        const double h = t < 30.0 ? 200.0 * (1.0 - u * u) : std::max(0.0, 200.0 - 0.5 * (t - 30.0));
        cm[i] = static_cast<std::int32_t>(std::lround((h + 0.3 * noise.Normalish()) * 100.0));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(alt::analysis::ComputeRobustApexOfSeries(cm, 500));
}

BENCHMARK(BM_RobustApex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RobustApexLongTow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RobustSmooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParabolicOpening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EstimateApex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFlightSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFlightSeriesSpikesRemoved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFlightSeriesAtRate)
    ->Arg(500)
    ->Arg(kMaxFilteredRate)
    ->Arg(kMaxSeriesRate)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

} // namespace
