#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

#include "core/compensation.h"
#include "core/flight_series.h"
#include "core/flight_state.h"
#include "core/header_decode.h"
#include "core/numeric.h"
#include "support/image_builder.h"

namespace alt {
namespace {

using testing::Bmp180Datasheet;
using testing::Bmp280Datasheet;
using testing::ImageBuilder;

// A flight decoded from its image the way a file load does, and its series.
struct Flight {
    FlightRecord record;
    int32_t words = 0;
    SeriesResult series;
};

void LoadImage(Flight& f, const std::vector<uint8_t>& image) {
    f.record.Image = image;
    DecodeFlightHeader(f.record, HeaderRules::File(), 0);
    f.words = DataWordCountOf(static_cast<int32_t>(image.size()), f.record.SerialNumber);
    ComputeFlightSeries(f.record, f.words, 1, f.series);
}

// Fills the altitude entries directly and computes the chart points.
SeriesResult ChartCentimetres(const std::vector<int32_t>& cm, uint32_t rate = 100) {
    SeriesResult r;
    // As many entries as the flight computation makes for these samples.
    r.Altitudes.assign(cm.size() + 6, 0);
    r.Deltas.assign(cm.size() + 6, 0);
    std::copy(cm.begin(), cm.end(), r.Altitudes.begin());
    r.Maximum = 0.0f;
    r.Minimum = 10000.0f;
    ChartFlightPoints(rate, static_cast<int>(cm.size()) + 5, r);
    return r;
}

TEST(GroundPressure, AveragesOnlyWordsWithinFourOfTheFirst) {
    // BMP280 datasheet calibration; the first ten pressure words 30000, 30002, 30010, 29998, 30004,
    // 30005, 29995, 29996, 30001, 30020: 30010, 30005, 29995 and 30020 are left out.
    ImageBuilder b = Bmp280Datasheet();
    const uint16_t words[10] = {30000, 30002, 30010, 29998, 30004, 30005, 29995, 29996, 30001, 30020};
    for (uint16_t w : words)
        b.Sample(32493, w);
    b.Samples(40, 32493, 30000);
    Flight s;
    LoadImage(s, b.Build(true));
    float sum = 0.0f;
    int count = 0;
    for (uint16_t w : words) {
        if (std::abs(int(w) - 30000) < 5) {
            sum += static_cast<float>(Bmp280Compensate(s.record.Bmp280, 32493, w).pressure * 0.01);
            ++count;
        }
    }
    EXPECT_EQ(count, 6);
    EXPECT_FLOAT_EQ(s.series.ReferencePressure, sum / count);
}

TEST(ChartPoints, MinusOneCentimetreNeverBecomesMaximumOrMinimum) {
    std::vector<int32_t> cm(40, 0);
    cm[5] = 2000; // 20 m: the flight has climbed above 10 m
    cm[10] = -1;  // charted but excluded
    cm[11] = -2;  // the real minimum
    const SeriesResult s = ChartCentimetres(cm);
    EXPECT_EQ(s.AltitudePoints.size(), 40u);
    EXPECT_FLOAT_EQ(s.AltitudePoints[10], -0.01f);
    EXPECT_FLOAT_EQ(s.Minimum, -0.02f);
    EXPECT_FLOAT_EQ(s.Maximum, 20.0f);

    std::vector<int32_t> onlyMinusOne(40, 500);
    onlyMinusOne[20] = -1;
    const SeriesResult t = ChartCentimetres(onlyMinusOne);
    EXPECT_FLOAT_EQ(t.Maximum, 5.0f);
    EXPECT_FLOAT_EQ(t.Minimum, 10000.0f); // never above 10 m
}

TEST(ChartPoints, LeftAxisMaximumAndEndMarker) {
    std::vector<int32_t> cm(30, 1000);
    cm[12] = 12050; // 120.5 m
    const SeriesResult s = ChartCentimetres(cm);
    EXPECT_EQ(s.AxisMaximum, 124);
    EXPECT_EQ(s.Altitudes[30], kSeriesEnd);
    EXPECT_EQ(s.ChangePoints.size(), 28u); // two fewer change points
}

TEST(TimeLabels, WholeSecondsAndSteps) {
    EXPECT_EQ(TimeLabel(0, 200, 1), "0"); // 20 per second
    EXPECT_EQ(TimeLabel(20, 200, 1), "1");
    EXPECT_EQ(TimeLabel(40, 200, 1), "2");
    EXPECT_EQ(TimeLabel(21, 200, 1), "");
    EXPECT_EQ(TimeLabel(20, 200, 5), "");
    EXPECT_EQ(TimeLabel(100, 200, 5), "5");
    EXPECT_EQ(TimeLabel(200, 200, 5), "10");
    EXPECT_EQ(TimeLabel(0, 5, 2), "0"); // one sample every 2 s
    EXPECT_EQ(TimeLabel(1, 5, 2), "2");
    EXPECT_EQ(TimeLabel(2, 5, 2), "4");
    EXPECT_EQ(TimeLabel(3, 0, 1), ""); // no rate, no label
}

TEST(WholeFlight, Bmp180FileIsDecodedAndCharted) {
    // Datasheet calibration, UT 27898 throughout; pressure words 23843 on the ground, then a climb
    // to 23743 (lower raw pressure is lower pressure for this sensor) and back; 20 per second.
    ImageBuilder b = Bmp180Datasheet(1500, 0);
    b.Put16(5, 27898); // header UT: 15.0 degrees, shown as 12 (times 0.81)
    b.Samples(30, 27898, 23843);
    for (int i = 1; i <= 20; ++i)
        b.Sample(27898, static_cast<uint16_t>(23843 - 5 * i));
    for (int i = 19; i >= 0; --i)
        b.Sample(27898, static_cast<uint16_t>(23843 - 5 * i));
    b.Samples(10, 27898, 23843);
    Flight s;
    LoadImage(s, b.Build());
    EXPECT_EQ(s.record.SerialNumber, 1500u);
    EXPECT_EQ(s.record.SamplingRate, 200u);
    EXPECT_EQ(s.record.HeaderTemperature, 12);
    const int samples = s.words / 2;
    EXPECT_EQ(samples, 80);
    EXPECT_EQ(static_cast<int>(s.series.AltitudePoints.size()), samples - 5);
    EXPECT_EQ(s.series.SeriesLength, samples - 4);
    EXPECT_NEAR(s.series.ReferencePressure, 699.66f, 0.005);
    EXPECT_EQ(s.series.Altitudes[0], 0);
    EXPECT_GT(s.series.Maximum, 10.0f);
    EXPECT_EQ(s.series.Labels[20], "1");
    EXPECT_EQ(s.series.Altitudes[static_cast<std::size_t>(samples - 5)], kSeriesEnd);
}

TEST(WholeFlight, Bmp280HeaderTemperatureRule) {
    struct Case {
        uint8_t byte5;
        int8_t expected;
    };
    for (const Case& c : {Case{0xFB, -5}, Case{0x19, 20}, Case{0, 0}, Case{1, 0}, Case{50, 40}}) {
        ImageBuilder b = Bmp280Datasheet();
        b.Put8(5, c.byte5).Samples(50, 32493, 25947);
        Flight s;
        LoadImage(s, b.Build(true));
        EXPECT_EQ(s.record.HeaderTemperature, c.expected) << int(c.byte5);
        EXPECT_FLOAT_EQ(s.record.FlightTemperature, c.expected);
        EXPECT_EQ(s.series.AltitudePoints.size(), 45u);
        EXPECT_EQ(s.series.Altitudes[10], 0); // a flat flight stays at 0 cm
    }
}

TEST(WholeFlight, Bmp388RoundTripThroughTheImage) {
    // Calibration bytes packed by hand in image order (16, 16, 8, 16, 16, 8, 8, 16, 16, 8, 8, 16, 8, 8).
    ImageBuilder b(4500, 2);
    b.Put16(10, 27500).Put16(12, 19000).Put8(14, static_cast<uint8_t>(-7));
    b.Put16(15, 25000).Put16(17, 1500).Put8(19, 35).Put8(20, 0);
    b.Put16(21, 6000).Put16(23, 30000).Put8(25, 3).Put8(26, static_cast<uint8_t>(-6));
    b.Put16(27, 16000).Put8(29, 10).Put8(30, static_cast<uint8_t>(-60));
    b.Put16(5, 32800); // raw temperature word of the header
    b.Samples(30, 32800, 25400);
    for (int i = 0; i < 30; ++i)
        b.Sample(32800, static_cast<uint16_t>(25400 - 10 * i));
    Flight f;
    LoadImage(f, b.Build(true));
    const FlightRecord& s = f.record;
    EXPECT_EQ(s.Bmp388.NVM_PAR_T1, 27500);
    EXPECT_EQ(s.Bmp388.NVM_PAR_T3, -7);
    EXPECT_EQ(s.Bmp388.NVM_PAR_P9, 16000);
    EXPECT_EQ(s.Bmp388.NVM_PAR_P11, -60);
    EXPECT_EQ(s.Bmp388Coeffs, Bmp388PrepareCoefficients(s.Bmp388));
    // The header temperature is the raw word compensated with the flight's own coefficients.
    const double t = Bmp388Compensate(s.Bmp388Coeffs, 32800, 0).temperature;
    EXPECT_EQ(s.HeaderTemperature,
              static_cast<int8_t>(static_cast<int>(t) > 0 ? int(int(t) * 0.81) : int(t)));
    EXPECT_GT(f.series.Maximum, 10.0f);
}

TEST(WholeFlight, TooFewWordsGiveEmptySeries) {
    for (int samples : {4, 8, 10, 19, 21, 22}) {
        ImageBuilder b = Bmp180Datasheet();
        b.Samples(samples, 27898, 23843);
        Flight s;
        LoadImage(s, b.Build());
        EXPECT_EQ(static_cast<int>(s.series.AltitudePoints.size()), samples - 5 > 16 ? samples - 5 : 0)
            << samples;
        if (samples <= 21) {
            EXPECT_FLOAT_EQ(s.series.Maximum, 0.0f);
            EXPECT_FLOAT_EQ(s.series.Minimum, 10000.0f);
            EXPECT_EQ(s.series.Altitudes[0], kSeriesEnd);
        }
    }
}

TEST(WholeFlight, ResultDoesNotDependOnTheFlightBefore) {
    ImageBuilder big = Bmp280Datasheet();
    for (int i = 0; i < 400; ++i)
        big.Sample(32493, static_cast<uint16_t>(25947 + (i % 50)));
    ImageBuilder small = Bmp280Datasheet();
    small.Samples(60, 32493, 25947).Sample(32493, 0xFFFF);
    Flight fresh, reused;
    LoadImage(reused, big.Build(true));
    LoadImage(reused, small.Build(true));
    LoadImage(fresh, small.Build(true));
    EXPECT_EQ(fresh.series.Altitudes, reused.series.Altitudes);
    EXPECT_EQ(fresh.series.AltitudePoints, reused.series.AltitudePoints);
}

// A command that prints figures or a CSV asks for the altitudes alone: everything it prints is the same,
// and no label or change point is made for it.
TEST(WholeFlight, AltitudesOnlyLeavesOutTheLabelsAndChangeCurve) {
    ImageBuilder b = Bmp280Datasheet();
    for (int i = 0; i < 600; ++i)
        b.Sample(32493, static_cast<uint16_t>(25947 - (i < 300 ? i : 600 - i)));
    Flight all;
    LoadImage(all, b.Build(true));
    SeriesResult figures;
    ComputeFlightSeries(all.record, all.words, 1, figures, ChartCurves::AltitudesOnly);
    ASSERT_FALSE(all.series.Labels.empty());
    EXPECT_TRUE(figures.Labels.empty());
    EXPECT_TRUE(figures.ChangePoints.empty());
    EXPECT_EQ(figures.Altitudes, all.series.Altitudes);
    EXPECT_EQ(figures.AltitudePoints, all.series.AltitudePoints);
    EXPECT_EQ(figures.SeriesLength, all.series.SeriesLength);
    EXPECT_EQ(figures.Maximum, all.series.Maximum);
    EXPECT_EQ(figures.Minimum, all.series.Minimum);
    EXPECT_EQ(figures.AxisMaximum, all.series.AxisMaximum);
    EXPECT_EQ(figures.ReferencePressure, all.series.ReferencePressure);
}

TEST(CompareSeries, PointsMaximumAndAxis) {
    // A BMP280 comparison file of 1000 bytes: 241 records, 234 points.
    ImageBuilder b = Bmp280Datasheet();
    const int records = (1000 - 34) / 4;
    for (int i = 0; i < records; ++i)
        b.Sample(32493, static_cast<uint16_t>(25947 + (i > 100 && i < 140 ? 80 : 0)));
    std::vector<uint8_t> image = b.Build();
    image.resize(1000, 0);
    FlightRecord record;
    record.Image = image;
    DecodeFlightHeader(record, HeaderRules::File(), 0);
    SeriesResult s;
    ComputeCompareSeries(record, 1000 - 34, 1, s);
    EXPECT_EQ(s.AltitudePoints.size(), 234u);
    EXPECT_EQ(s.Altitudes[234], kSeriesEnd);
    EXPECT_GT(s.Maximum, 10.0f);
    EXPECT_EQ(s.AxisMaximum, static_cast<int>(s.Maximum * 1.1));
    EXPECT_EQ(s.MaximumShown, s.Maximum);
}

TEST(SampleAltitudes, RepeatedAndCollidingWordsGiveTheDirectAltitude) {
    // Sixty temperature words far apart times sixty neighbouring pressure words, each pair met twice in
    // a shuffled order: more pairs than the table has slots, so they share slots and push each other out.
    std::vector<std::pair<uint16_t, uint16_t>> words;
    for (int t = 20000; t < 62000; t += 700)
        for (int p = 30000; p < 30060; ++p)
            words.emplace_back(t, p);
    words.emplace_back(0, 0); // the key of a slot never filled must not match it
    words.insert(words.end(), words.begin(), words.end());
    std::shuffle(words.begin(), words.end(), std::mt19937(14));
    for (ImageBuilder b : {Bmp180Datasheet(), Bmp280Datasheet()}) {
        b.Samples(20, 30000, 30000);
        Flight f;
        LoadImage(f, b.Build(true));
        for (int32_t formula : {0, 1}) {
            SampleAltitudes altitudes(f.record, 1000.5f, formula);
            for (const auto& [t, p] : words) {
                const float metres = AltitudeFromPressureReference(SamplePressureHpa(f.record, t, p), 1000.5f,
                                                                   f.record.FlightTemperature, formula);
                ASSERT_EQ(altitudes.Centimetres(t, p), TruncToInt32(static_cast<double>(metres) * 100.0))
                    << "serial " << f.record.SerialNumber << ", formula " << formula << ", words " << t
                    << ", " << p;
            }
        }
    }
}

} // namespace
} // namespace alt
