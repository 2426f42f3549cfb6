#include "core/flight_series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/compensation.h"
#include "core/flight_record.h"
#include "core/format.h"
#include "core/numeric.h"

namespace alt {

namespace {

constexpr uint16_t kEndOfSamples = 0xFFFF;
constexpr int kGroundSamples = 10;
constexpr int kMinimumPoints = 16;

struct Sample {
    uint16_t temperature;
    uint16_t pressure;
};

Sample SampleAt(const FlightRecord& r, int position) {
    const std::span<const uint8_t> image(r.Image);
    return {readU16le(image, static_cast<std::size_t>(position)),
            readU16le(image, static_cast<std::size_t>(position) + 2)};
}

// Ground pressure: the mean of the first ten samples whose pressure word lies within 4 of the first.
float GroundPressure(const FlightRecord& r, int headerSize) {
    const Sample first = SampleAt(r, headerSize);
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < kGroundSamples; ++i) {
        const Sample sample = SampleAt(r, headerSize + 4 * i);
        if (std::abs(static_cast<int>(sample.pressure) - static_cast<int>(first.pressure)) < 5) {
            sum += SamplePressureHpa(r, sample.temperature, sample.pressure);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

int32_t MeanOfThree(int32_t a, int32_t b, int32_t c) {
    return ClampToInt32((static_cast<int64_t>(a) + b + c) / 3);
}

void ResetSeries(std::vector<int32_t>& series, int entries) {
    // Nothing of an earlier flight may show through.
    series.assign(static_cast<std::size_t>(std::clamp(entries, 1, kSeriesCapacity)), 0);
}

} // namespace

SampleAltitudes::SampleAltitudes(const FlightRecord& r, float referencePressure, int32_t formula)
    : record_(r), altitude_(referencePressure, r.FlightTemperature, formula), slots_(kSlotCount) {}

int32_t SampleAltitudes::Centimetres(uint16_t rawT, uint16_t rawP) {
    const uint32_t words = (static_cast<uint32_t>(rawT) << 16) | rawP;
    Slot& slot = slots_[(words * 0x9E3779B1u) >> (32 - kSlotBits)];
    const uint64_t key = kFilled | words;
    if (slot.key != key) {
        slot.key = key;
        const float metres = altitude_.Metres(SamplePressureHpa(record_, rawT, rawP));
        slot.centimetres = TruncToInt32(static_cast<double>(metres) * 100.0);
    }
    return slot.centimetres;
}

std::string TimeLabel(std::size_t index, uint32_t rate, int step) {
    if (rate == 0 || step <= 0) return {};
    const uint64_t tenths = 10ull * static_cast<uint64_t>(index);
    if (tenths % rate != 0 || (tenths / rate) % static_cast<uint64_t>(step) != 0) return {};
    return std::to_string(tenths / rate);
}

void ComputeFlightSeries(const FlightRecord& r, int32_t wordCount, int32_t formula, SeriesResult& out,
                         ChartCurves curves) {
    const int headerSize = HeaderSizeOf(r.SerialNumber);
    const int samples = std::max(wordCount, 0) / 2;
    // Room for every sample and the end marker behind it.
    const int storable = std::min(samples, kSeriesCapacity - 1);
    // Every sample and the end mark behind it; the smoothing reads no further.
    ResetSeries(out.Altitudes, samples + 1);
    ResetSeries(out.Deltas, samples + 1);
    auto& alt = out.Altitudes;
    auto& delta = out.Deltas;

    // 1. Preparation
    out.Maximum = 0.0f;
    out.Minimum = 10000.0f;
    out.MaximumShown.reset();
    out.MinimumShown.reset();

    // 2. Ground pressure
    out.ReferencePressure = GroundPressure(r, headerSize);

    // 3. Altitudes
    if (wordCount > 16) {
        SampleAltitudes altitudes(r, out.ReferencePressure, formula);
        int stored = 0;
        int32_t previous = 0; // a first sample without a reading stores 0
        int position = headerSize;
        while (stored < storable) {
            const Sample sample = SampleAt(r, position);
            position += 4;
            const bool end = sample.pressure == kEndOfSamples;
            if (!end) previous = altitudes.Centimetres(sample.temperature, sample.pressure);
            alt[static_cast<std::size_t>(stored++)] = previous;
            if (end) break;
        }
        alt[static_cast<std::size_t>(stored)] = kSeriesBuildEnd;
    }

    // 4. Three-point smoothing and per-sample differences
    const int k = samples - 2;
    if (k > 16) {
        const int last = std::min(k, kSeriesCapacity - 2);
        for (int i = 1; i <= last; ++i) {
            const auto u = static_cast<std::size_t>(i);
            alt[u] = MeanOfThree(alt[u - 1], alt[u], alt[u + 1]);
            delta[u] = ClampToInt32(static_cast<int64_t>(alt[u]) - alt[u - 1]);
        }
        out.SeriesLength = k - 2;
    } else {
        out.SeriesLength = -2;
    }

    ChartFlightPoints(r.SamplingRate, samples, out, curves);
}

void ChartFlightPoints(uint32_t samplingRate, int samples, SeriesResult& out, ChartCurves curves) {
    auto& alt = out.Altitudes;
    auto& delta = out.Deltas;
    out.AltitudePoints.clear();
    out.Labels.clear();
    out.ChangePoints.clear();
    // 5. Chart points
    const int n = std::min(samples - 5, kSeriesCapacity - 4);
    float change = 0.0f;
    const bool allCurves = curves == ChartCurves::All;
    if (n > kMinimumPoints) {
        out.AltitudePoints.reserve(static_cast<std::size_t>(n));
        if (allCurves) {
            out.Labels.reserve(static_cast<std::size_t>(n));
            out.ChangePoints.reserve(static_cast<std::size_t>(n));
        }
        float maximum = out.Maximum, minimum = out.Minimum;
        for (int p = 0; p < n; ++p) {
            const auto u = static_cast<std::size_t>(p);
            const float metres = static_cast<float>(alt[u] * 0.01);
            out.AltitudePoints.push_back(metres);
            if (allCurves) {
                out.Labels.push_back(TimeLabel(u, samplingRate, 1));
                if (p < n - 2) out.ChangePoints.push_back(change);
                change = static_cast<float>(delta[u + 1] * 0.01);
                // The change curve is smoothed ahead over four differences (in place: without the
                // curve the differences stay as they are).
                const int64_t sum =
                    static_cast<int64_t>(delta[u]) + delta[u + 1] + delta[u + 2] + delta[u + 3];
                delta[u + 2] = TruncToInt32(static_cast<double>(static_cast<float>(sum)) * 0.25);
            }
            // An entry of exactly -1 cm marks a reading that never counts as maximum or minimum.
            if (metres > maximum && alt[u] != -1) maximum = metres;
            if (metres < minimum && alt[u] != -1 && maximum > 10) minimum = metres;
        }
        out.Maximum = maximum;
        out.Minimum = minimum;
    }

    // 6. The left axis
    out.AxisMaximum = TruncToInt32(static_cast<double>(out.Maximum) + out.Maximum / 30.0f);

    // 7. End marker
    alt[static_cast<std::size_t>(n > kMinimumPoints ? n : 0)] = kSeriesEnd;
}

void ComputeCompareSeries(const FlightRecord& r, int32_t byteCount, int32_t formula, SeriesResult& out) {
    const int headerSize = HeaderSizeOf(r.SerialNumber);
    const int records = std::clamp(byteCount, 0, 4 * (kSeriesCapacity - 8)) / 4;
    // The records and the end mark behind them; the smoothing reads no further.
    ResetSeries(out.Altitudes, records + 1);
    auto& series = out.Altitudes;
    out.Deltas.clear();
    out.Labels.clear();
    out.ChangePoints.clear();
    out.AltitudePoints.clear();
    out.AxisMaximum.reset();
    out.MaximumShown.reset();
    out.MinimumShown.reset();
    out.SeriesLength = 0;

    // 1. Preparation
    out.Maximum = 0.0f;
    out.Minimum = 65535.0f;

    // 2. Ground pressure
    out.ReferencePressure = GroundPressure(r, headerSize);

    // 3. Altitudes: a reading of 0xFFFF ends the walk and stores nothing.
    SampleAltitudes altitudes(r, out.ReferencePressure, formula);
    int stored = 0;
    for (int i = 0; i < records - 2; ++i) {
        const Sample sample = SampleAt(r, headerSize + 4 * i);
        if (sample.pressure == kEndOfSamples) break;
        series[static_cast<std::size_t>(stored++)] =
            altitudes.Centimetres(sample.temperature, sample.pressure);
    }
    series[static_cast<std::size_t>(stored)] = kSeriesEnd;

    // 4. Smoothing; the last two entries read past the stored values and are never drawn.
    for (int i = 1; i <= records - 2; ++i) {
        const auto u = static_cast<std::size_t>(i);
        series[u] = MeanOfThree(series[u - 1], series[u], series[u + 1]);
    }

    // 5. Chart points; the fields and the axis follow each new maximum and minimum.
    for (int p = 0; p <= records - 8; ++p) {
        const float metres = static_cast<float>(series[static_cast<std::size_t>(p)] * 0.01);
        out.AltitudePoints.push_back(metres);
        if (metres > out.Maximum) {
            out.Maximum = metres;
            out.MaximumShown = metres;
            out.AxisMaximum = TruncToInt32(static_cast<double>(metres) * 1.1);
        }
        if (metres < out.Minimum && out.Maximum > 10.0f) {
            out.Minimum = metres;
            out.MinimumShown = metres;
        }
    }

    // 6. The series ends with the drawn values.
    series[static_cast<std::size_t>(std::max(records - 7, 0))] = kSeriesEnd;
}

} // namespace alt
