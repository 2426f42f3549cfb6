#pragma once
// Altitude series of a flight as values: the altitudes in centimetres, the change curve, maximum,
// minimum, ground pressure and the points a chart draws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/compensation.h"
#include "core/device_rules.h"

namespace alt {

struct FlightRecord;

struct SeriesResult {
    // Altitudes in centimetres, ended by kSeriesEnd (the filter and the CSV read them): room for the
    // flight's samples and the end mark, at most kSeriesCapacity.
    std::vector<int32_t> Altitudes;
    // Per-sample differences in centimetres (current flight only), as many.
    std::vector<int32_t> Deltas;
    int32_t SeriesLength = 0; // smoothed points minus 2; the CSV writes SeriesLength - 1 lines
    float ReferencePressure = 0.0f;
    float Maximum = 0.0f;
    float Minimum = 0.0f;

    // The chart: altitude points in metres with their whole-second labels, and the change curve.
    std::vector<double> AltitudePoints;
    std::vector<std::string> Labels; // current flight only; the comparison draws no labels
    std::vector<double> ChangePoints;
    // Current flight: the left axis maximum. Comparison: the axis maximum the flight needs, when it
    // rose above 0 m (the axis only ever grows for it).
    std::optional<int32_t> AxisMaximum;
    // Comparison only: the texts its maximum and minimum fields get; nothing leaves them as they are.
    std::optional<float> MaximumShown, MinimumShown;
};

// Altitudes in centimetres of the samples of one flight against its ground pressure. A sample's
// altitude depends only on its two raw words (calibration, temperature and formula are the flight's),
// and neighbouring samples repeat them a lot, so a small direct-mapped table keeps the ones met last.
class SampleAltitudes {
  public:
    SampleAltitudes(const FlightRecord& record, float referencePressure, int32_t formula);
    int32_t Centimetres(uint16_t rawT, uint16_t rawP);

  private:
    static constexpr int kSlotBits = 11;
    static constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;
    static constexpr uint64_t kFilled = uint64_t{1} << 32; // an empty slot's key 0 matches no sample
    struct Slot {
        uint64_t key = 0;
        int32_t centimetres = 0;
    };
    const FlightRecord& record_;
    const AltitudeConverter altitude_;
    std::vector<Slot> slots_;
};

// What the current flight's computation fills besides the altitudes, the figures and the chart's
// altitude points: the labels and the change curve are for a chart (or its JSON), and a command that
// shows neither leaves them empty.
enum class ChartCurves { All, AltitudesOnly };

// The current flight: `wordCount` sample words of the record's image at the record's temperature.
void ComputeFlightSeries(const FlightRecord& record, int32_t wordCount, int32_t formula, SeriesResult& out,
                         ChartCurves curves = ChartCurves::All);
// The last steps of the current flight's computation: chart points, maximum, minimum, axis and end
// marker, from the altitudes and differences already in `out`.
void ChartFlightPoints(uint32_t samplingRate, int samples, SeriesResult& out,
                       ChartCurves curves = ChartCurves::All);

// The comparison flight: `byteCount` bytes of sample records behind the header.
void ComputeCompareSeries(const FlightRecord& record, int32_t byteCount, int32_t formula, SeriesResult& out);

// Label of point `index` at `rate` samples per 10 s: its time in whole seconds when that is a
// whole multiple of `step` seconds, else empty.
std::string TimeLabel(std::size_t index, uint32_t rate, int step);

} // namespace alt
