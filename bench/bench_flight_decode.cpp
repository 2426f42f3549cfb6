// Decoding a flight image and building its series: the largest image the receive buffer holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/flight_series.h"
#include "core/flight_state.h"
#include "core/header_decode.h"

namespace {

// A BMP280 flight of 35000 samples at 50 per second (datasheet calibration): ground, climb, descent.
// With `jitteringTemperature` the temperature word wanders by up to 63 steps from sample to sample, so
// few samples share both words with one met shortly before and nearly every altitude is computed afresh.
std::vector<uint8_t> LargestFlight(bool jitteringTemperature = false) {
    std::vector<uint8_t> image(34, 0);
    auto put16 = [&](std::size_t at, int value) {
        image[at] = static_cast<uint8_t>(value & 0xFF);
        image[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    put16(3, 2500);
    image[5] = 20;
    image[7] = 6;
    put16(8, 10000);
    const int calibration[12] = {27504, 26435, -1000, 36477, -10685, 3024,
                                 2855,  140,   -7,    15500, -14600, 6000};
    for (int i = 0; i < 12; ++i)
        put16(10 + 2 * static_cast<std::size_t>(i), calibration[i]);
    const int samples = (alt::kReceiveBufferSize - 34 - 8) / 4;
    for (int i = 0; i < samples; ++i) {
        const double t = i / 50.0;
        const double metres = t < 10 ? 0 : std::max(0.0, 150.0 * std::sin((t - 10) / 600.0 * 3.14159));
        image.resize(image.size() + 4);
        put16(image.size() - 4, jitteringTemperature ? 32493 + (i * 7919) % 64 : 32493);
        put16(image.size() - 2, 25947 + static_cast<int>(metres / 0.22));
    }
    image.resize(image.size() + 6, 0);
    image.push_back(0xFF);
    image.push_back(0xFF);
    return image;
}

void DecodeAndBuild(benchmark::State& bench, const std::vector<uint8_t>& image) {
    alt::FlightState s;
    for (auto _ : bench) {
        s.Work.Image.assign(image.begin(), image.end());
        alt::DecodeFlightHeader(s.Work, alt::HeaderRules::File(), 0);
        s.DataWordCount = alt::DataWordCountOf(static_cast<int32_t>(image.size()), s.Work.SerialNumber);
        s.MainFlight.Capture(s.Work);
        s.ComputeMain();
        benchmark::DoNotOptimize(s.Main.AltitudePoints.data());
    }
    bench.counters["points"] = static_cast<double>(s.Main.AltitudePoints.size());
}
void BM_DecodeAndBuildLargestFlight(benchmark::State& bench) {
    DecodeAndBuild(bench, LargestFlight());
}
BENCHMARK(BM_DecodeAndBuildLargestFlight)->Unit(benchmark::kMillisecond);

// The same flight without repeated sample words.
void BM_DecodeAndBuildLargestFlightNoRepeats(benchmark::State& bench) {
    DecodeAndBuild(bench, LargestFlight(true));
}
BENCHMARK(BM_DecodeAndBuildLargestFlightNoRepeats)->Unit(benchmark::kMillisecond);

} // namespace
