#include "core/flight_series.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/bytes.h"
#include "core/compensation.h"
#include "core/format.h"
#include "core/numeric.h"
#include "core/state.h"

namespace alt {

namespace {

constexpr uint16_t kEndOfSamples = 0xFFFF;
constexpr int kGroundSamples = 10;
constexpr int kMinimumPoints = 16;

struct Sample {
    uint16_t temperature;
    uint16_t pressure;
};

Sample SampleAt(const ProgramState& s, int position) {
    const std::span<const uint8_t> image(s.ReceiveBuffer);
    return {readU16le(image, static_cast<std::size_t>(position)),
            readU16le(image, static_cast<std::size_t>(position) + 2)};
}

// Ground pressure: the mean of the first ten samples whose pressure word lies within 4 of the first.
float GroundPressure(ProgramState& s, int headerSize) {
    const Sample first = SampleAt(s, headerSize);
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < kGroundSamples; ++i) {
        const Sample sample = SampleAt(s, headerSize + 4 * i);
        if (std::abs(static_cast<int>(sample.pressure) - static_cast<int>(first.pressure)) < 5) {
            sum += SamplePressureHpa(s, sample.temperature, sample.pressure);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

int32_t AltitudeCentimetres(ProgramState& s, const Sample& sample) {
    const float hpa = SamplePressureHpa(s, sample.temperature, sample.pressure);
    const float metres = AltitudeFromPressure(hpa, s.ReferencePressure, s.FlightTemperature, s.AltitudeFormula);
    return TruncToInt32(static_cast<double>(metres) * 100.0);
}

int32_t MeanOfThree(int32_t a, int32_t b, int32_t c) {
    return ClampToInt32((static_cast<int64_t>(a) + b + c) / 3);
}

std::string WholeSecondLabel(int index, uint32_t rate) {
    if (rate == 0) return {};
    const uint64_t tenths = 10ull * static_cast<uint64_t>(index);
    if (tenths % rate != 0) return {};
    return std::to_string(tenths / rate);
}

void SetBottomMinorTicks(ChartModel& chart, uint32_t rate) {
    chart.bottom.minorTickCount = rate > 10 ? static_cast<int>(rate / 10 - 1) : 0;
}

} // namespace

void BuildFlightSeries(ProgramState& s, int32_t wordCount) {
    ChartModel& chart = s.Chart;
    const int headerSize = HeaderSizeOf(s.SerialNumber);
    const int samples = std::max(wordCount, 0) / 2;
    // Room for every sample and the end marker behind it.
    const int storable = std::min(samples, kSeriesCapacity - 1);
    auto& alt = s.AltitudeSeries;
    auto& delta = s.DeltaSeries;
    // Nothing of an earlier flight may show through.
    std::fill(alt.begin(), alt.end(), 0);
    std::fill(delta.begin(), delta.end(), 0);

    // 1. Preparation
    s.FlightMaximum = 0.0f;
    s.FlightMinimum = 10000.0f;
    chart.Series(1).Clear();
    chart.Series(2).Clear();
    chart.Series(5).Clear();
    s.MainFiltered = false;
    s.Fields.E_MaxGl.yellow = false;
    chart.bottom.minorGridVisible = false;
    chart.left.minimum = 0;
    chart.left.maximum = 10;
    SetBottomMinorTicks(chart, s.SamplingRate);

    // 2. Ground pressure
    s.ParsePosition = headerSize;
    s.ReferencePressure = GroundPressure(s, headerSize);

    // 3. Altitudes
    if (wordCount > 16) {
        int stored = 0;
        int32_t previous = 0; // a first sample without a reading stores 0
        s.ParsePosition = headerSize;
        while (stored < storable) {
            const Sample sample = SampleAt(s, s.ParsePosition);
            s.ParsePosition += 4;
            const bool end = sample.pressure == kEndOfSamples;
            if (!end) previous = AltitudeCentimetres(s, sample);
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
        s.SeriesLength = k - 2;
    } else {
        s.SeriesLength = -2;
    }

    ChartFlightPoints(s, samples);
}

void ChartFlightPoints(ProgramState& s, int samples) {
    ChartModel& chart = s.Chart;
    auto& alt = s.AltitudeSeries;
    auto& delta = s.DeltaSeries;
    // 5. Chart points
    const int n = std::min(samples - 5, kSeriesCapacity - 4);
    float change = 0.0f;
    if (n > kMinimumPoints) {
        ChartSeries& altitude = chart.Series(1);
        ChartSeries& acceleration = chart.Series(2);
        altitude.values.reserve(static_cast<std::size_t>(n));
        altitude.labels.reserve(static_cast<std::size_t>(n));
        for (int p = 0; p < n; ++p) {
            const auto u = static_cast<std::size_t>(p);
            const float metres = static_cast<float>(alt[u] * 0.01);
            altitude.Add(metres, WholeSecondLabel(p, s.SamplingRate));
            if (p < n - 2) acceleration.Add(change);
            change = static_cast<float>(delta[u + 1] * 0.01);
            // The change curve is smoothed ahead over four differences.
            const int64_t sum = static_cast<int64_t>(delta[u]) + delta[u + 1] + delta[u + 2] + delta[u + 3];
            delta[u + 2] = TruncToInt32(static_cast<double>(static_cast<float>(sum)) * 0.25);
            // An entry of exactly -1 cm marks a reading that never counts as maximum or minimum.
            if (metres > s.FlightMaximum && alt[u] != -1) s.FlightMaximum = metres;
            if (metres < s.FlightMinimum && alt[u] != -1 && s.FlightMaximum > 10) s.FlightMinimum = metres;
        }
    }

    // 6. Values and the left axis
    s.Fields.E_MaxGl.text = FormatOneDecimal(s.FlightMaximum);
    s.Fields.EMinimum.text = FormatOneDecimal(s.FlightMinimum);
    chart.left.automatic = false;
    chart.left.automaticMaximum = false;
    chart.left.automaticMinimum = true;
    chart.left.maximum = TruncToInt32(static_cast<double>(s.FlightMaximum) + s.FlightMaximum / 30.0f);

    // 7. End marker and time labels
    alt[static_cast<std::size_t>(n > kMinimumPoints ? n : 0)] = kSeriesEnd;
    chart.Invalidate();
    LabelTimeAxis(s, false, false);
}

void BuildCompareSeries(ProgramState& s, int32_t byteCount) {
    ChartModel& chart = s.Chart;
    const int headerSize = HeaderSizeOf(s.SerialNumber);
    const int records = std::clamp(byteCount, 0, 4 * (kSeriesCapacity - 8)) / 4;
    auto& series = s.CompareSeries;
    std::fill(series.begin(), series.end(), 0);

    // 1. Preparation
    chart.Series(3).Clear();
    chart.Series(6).Clear();
    chart.Series(3).active = true;
    chart.Series(6).active = true;
    s.Fields.E_Max_Por.yellow = false;
    s.CompareFiltered = false;
    chart.left.automatic = false;
    chart.left.automaticMaximum = false;
    chart.left.automaticMinimum = true;
    SetBottomMinorTicks(chart, s.SamplingRate);
    s.FlightMaximum = 0.0f;
    s.FlightMinimum = 65535.0f;

    // 2. Ground pressure
    s.ReferencePressure = GroundPressure(s, headerSize);

    // 3. Altitudes: a reading of 0xFFFF ends the walk and stores nothing.
    int stored = 0;
    for (int r = 0; r < records - 2; ++r) {
        const Sample sample = SampleAt(s, headerSize + 4 * r);
        if (sample.pressure == kEndOfSamples) break;
        series[static_cast<std::size_t>(stored++)] = AltitudeCentimetres(s, sample);
    }
    series[static_cast<std::size_t>(stored)] = kSeriesEnd;

    // 4. Smoothing; the last two entries read past the stored values and are never drawn.
    for (int i = 1; i <= records - 2; ++i) {
        const auto u = static_cast<std::size_t>(i);
        series[u] = MeanOfThree(series[u - 1], series[u], series[u + 1]);
    }

    // 5. Chart points
    ChartSeries& compare = chart.Series(3);
    for (int p = 0; p <= records - 8; ++p) {
        const float metres = static_cast<float>(series[static_cast<std::size_t>(p)] * 0.01);
        compare.Add(metres);
        if (metres > s.FlightMaximum) {
            s.FlightMaximum = metres;
            s.Fields.E_Max_Por.text = FormatOneDecimal(metres);
            const int32_t top = TruncToInt32(static_cast<double>(metres) * 1.1);
            if (top > chart.left.maximum) chart.left.maximum = top;
        }
        if (metres < s.FlightMinimum && s.FlightMaximum > 10.0f) {
            s.FlightMinimum = metres;
            s.Fields.E_Min_Por.text = FormatOneDecimal(metres);
        }
    }

    // 6. The series ends with the drawn values.
    series[static_cast<std::size_t>(std::max(records - 7, 0))] = kSeriesEnd;
    chart.Invalidate();
    LabelTimeAxis(s, false, false);
}

void LabelSeries(ChartSeries& series, uint32_t rate, int step) {
    if (rate == 0 || step <= 0) return;
    for (std::size_t i = 0; i < series.labels.size(); ++i) {
        const uint64_t tenths = 10ull * i;
        std::string label;
        if (tenths % rate == 0 && (tenths / rate) % static_cast<uint64_t>(step) == 0) label = std::to_string(tenths / rate);
        series.labels[i] = std::move(label);
    }
}

void LabelTimeAxis(ProgramState& s, bool countPoints, bool keepMargin) {
    ChartModel& chart = s.Chart;
    ChartGeometry& g = chart.geometry;
    if (!g.windowExists) return;
    const uint32_t mainRate = s.MainFlight.Valid ? s.MainFlight.SamplingRate : s.SamplingRate;
    const uint32_t compareRate = s.CompareFlight.Valid ? s.CompareFlight.SamplingRate : s.SamplingRate;
    if (mainRate == 0) return;

    double span;
    if (countPoints || chart.bottom.automatic) {
        span = std::max(chart.Series(1).Count(), chart.Series(3).Count());
    } else {
        span = chart.bottom.maximum - chart.bottom.minimum;
    }
    if (!(span >= 1)) return;
    const double seconds = span * 10.0 / mainRate;

    if (!keepMargin && g.plotAreaWidth > 100) g.rememberedMargin = g.chartWidth - g.plotAreaWidth;
    const int available = std::max(g.chartWidth - g.rememberedMargin, 100);
    const int labelWidth = g.labelTextWidth + 10;

    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600};
    int step = 600;
    for (int candidate : kSteps) {
        if (candidate * static_cast<double>(available) / seconds >= labelWidth) {
            step = candidate;
            break;
        }
    }

    const bool repaint = chart.autoRepaint;
    chart.autoRepaint = false;
    LabelSeries(chart.Series(1), mainRate, step);
    if (s.CompareFiltered) LabelSeries(chart.Series(3), compareRate, step);
    chart.autoRepaint = repaint;
    chart.Invalidate();
}

} // namespace alt
