#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/compensation.h"
#include "core/flight_series.h"
#include "core/header_decode.h"
#include "core/state.h"
#include "support/image_builder.h"

namespace alt {
namespace {

using testing::Bmp180Datasheet;
using testing::Bmp280Datasheet;
using testing::ImageBuilder;

// Puts an image into the receive buffer and decodes it the way a file load does.
void LoadImage(ProgramState& s, const std::vector<uint8_t>& image) {
    std::fill(s.ReceiveBuffer.begin(), s.ReceiveBuffer.end(), 0);
    std::copy(image.begin(), image.end(), s.ReceiveBuffer.begin());
    DecodeFlightHeader(s, HeaderRules::File());
    s.DataWordCount = DataWordCountOf(static_cast<int32_t>(image.size()), s.SerialNumber);
    BuildFlightSeries(s, s.DataWordCount);
}

// Fills the altitude entries directly and charts them.
void ChartCentimetres(ProgramState& s, const std::vector<int32_t>& cm, uint32_t rate = 100) {
    std::fill(s.DeltaSeries.begin(), s.DeltaSeries.end(), 0);
    std::copy(cm.begin(), cm.end(), s.AltitudeSeries.begin());
    s.SamplingRate = rate;
    s.FlightMaximum = 0.0f;
    s.FlightMinimum = 10000.0f;
    s.Chart.Series(1).Clear();
    s.Chart.Series(2).Clear();
    ChartFlightPoints(s, static_cast<int>(cm.size()) + 5);
}

TEST(GroundPressure, AveragesOnlyWordsWithinFourOfTheFirst) {
    // BMP280 datasheet calibration; the first ten pressure words 30000, 30002, 30010, 29998, 30004,
    // 30005, 29995, 29996, 30001, 30020: 30010, 30005, 29995 and 30020 are left out.
    ImageBuilder b = Bmp280Datasheet();
    const uint16_t words[10] = {30000, 30002, 30010, 29998, 30004, 30005, 29995, 29996, 30001, 30020};
    for (uint16_t w : words) b.Sample(32493, w);
    b.Samples(40, 32493, 30000);
    ProgramState s;
    LoadImage(s, b.Build(true));
    float sum = 0.0f;
    int count = 0;
    for (uint16_t w : words) {
        if (std::abs(int(w) - 30000) < 5) {
            sum += static_cast<float>(Bmp280Compensate(s.Bmp280, 32493, w).pressure * 0.01);
            ++count;
        }
    }
    EXPECT_EQ(count, 6);
    EXPECT_FLOAT_EQ(s.ReferencePressure, sum / count);
}

TEST(ChartPoints, MinusOneCentimetreNeverBecomesMaximumOrMinimum) {
    ProgramState s;
    std::vector<int32_t> cm(40, 0);
    cm[5] = 2000;  // 20 m: the flight has climbed above 10 m
    cm[10] = -1;   // charted but excluded
    cm[11] = -2;   // the real minimum
    ChartCentimetres(s, cm);
    EXPECT_EQ(s.Chart.Series(1).Count(), 40);
    EXPECT_FLOAT_EQ(s.Chart.Series(1).values[10], -0.01f);
    EXPECT_FLOAT_EQ(s.FlightMinimum, -0.02f);
    EXPECT_EQ(s.Fields.E_MaxGl.text, "20.0");
    EXPECT_EQ(s.Fields.EMinimum.text, "0.0"); // no negative zero

    std::vector<int32_t> onlyMinusOne(40, 500);
    onlyMinusOne[20] = -1;
    ProgramState t;
    ChartCentimetres(t, onlyMinusOne);
    EXPECT_FLOAT_EQ(t.FlightMaximum, 5.0f);
    EXPECT_EQ(t.Fields.EMinimum.text, "10000.0"); // never above 10 m
}

TEST(ChartPoints, LeftAxisMaximumAndEndMarker) {
    ProgramState s;
    std::vector<int32_t> cm(30, 1000);
    cm[12] = 12050; // 120.5 m
    ChartCentimetres(s, cm);
    EXPECT_EQ(s.Chart.left.maximum, 124);
    EXPECT_FALSE(s.Chart.left.automatic);
    EXPECT_TRUE(s.Chart.left.automaticMinimum);
    EXPECT_EQ(s.AltitudeSeries[30], kSeriesEnd);
    EXPECT_EQ(s.Chart.Series(2).Count(), 28); // two fewer change points
}

TEST(TimeLabels, WholeSecondsAndSteps) {
    ChartSeries series;
    for (int i = 0; i < 250; ++i) series.Add(0.0);
    LabelSeries(series, 200, 1); // 20 per second
    EXPECT_EQ(series.labels[0], "0");
    EXPECT_EQ(series.labels[20], "1");
    EXPECT_EQ(series.labels[40], "2");
    EXPECT_EQ(series.labels[21], "");
    LabelSeries(series, 200, 5);
    EXPECT_EQ(series.labels[20], "");
    EXPECT_EQ(series.labels[100], "5");
    EXPECT_EQ(series.labels[200], "10");
    LabelSeries(series, 5, 2); // one sample every 2 s
    EXPECT_EQ(series.labels[0], "0");
    EXPECT_EQ(series.labels[1], "2");
    EXPECT_EQ(series.labels[2], "4");
}

TEST(TimeLabels, StepFromChartGeometry) {
    ProgramState s;
    // 600 px available for 300 s with a 20 px label text (+10): the first step of at least 15 s.
    s.Chart.geometry = {true, 800, 700, 20, 200};
    s.SamplingRate = 10; // one per second: 300 points are 300 s
    for (int i = 0; i < 300; ++i) s.Chart.Series(1).Add(0.0);
    LabelTimeAxis(s, false, false);
    EXPECT_EQ(s.Chart.geometry.rememberedMargin, 100);
    // available = 800 - 100 = 700 here; redo with a margin that leaves 600
    s.Chart.geometry = {true, 800, 600, 20, 200};
    LabelTimeAxis(s, false, false);
    EXPECT_EQ(s.Chart.Series(1).labels[15], "15");
    EXPECT_EQ(s.Chart.Series(1).labels[10], "");
    EXPECT_EQ(s.Chart.Series(1).labels[30], "30");

    // No window yet: labels stay as the build set them.
    ProgramState t;
    t.SamplingRate = 10;
    for (int i = 0; i < 3; ++i) t.Chart.Series(1).Add(0.0, "x");
    LabelTimeAxis(t, false, false);
    EXPECT_EQ(t.Chart.Series(1).labels[0], "x");
}

TEST(WholeFlight, Bmp180FileIsDecodedAndCharted) {
    // Datasheet calibration, UT 27898 throughout; pressure words 23843 on the ground, then a climb
    // to 23743 (lower raw pressure is lower pressure for this sensor) and back; 20 per second.
    ImageBuilder b = Bmp180Datasheet(1500, 0);
    b.Put16(5, 27898); // header UT: 15.0 degrees, shown as 12 (times 0.81)
    b.Samples(30, 27898, 23843);
    for (int i = 1; i <= 20; ++i) b.Sample(27898, static_cast<uint16_t>(23843 - 5 * i));
    for (int i = 19; i >= 0; --i) b.Sample(27898, static_cast<uint16_t>(23843 - 5 * i));
    b.Samples(10, 27898, 23843);
    ProgramState s;
    LoadImage(s, b.Build());
    EXPECT_EQ(s.SerialNumber, 1500u);
    EXPECT_EQ(s.SamplingRate, 200u);
    EXPECT_EQ(s.HeaderTemperature, 12);
    const int samples = s.DataWordCount / 2;
    EXPECT_EQ(samples, 80);
    EXPECT_EQ(s.Chart.Series(1).Count(), samples - 5);
    EXPECT_EQ(s.SeriesLength, samples - 4);
    EXPECT_NEAR(s.ReferencePressure, 699.66f, 0.005);
    EXPECT_EQ(s.AltitudeSeries[0], 0);
    EXPECT_GT(s.FlightMaximum, 10.0f);
    EXPECT_EQ(s.Chart.Series(1).labels[20], "1");
    EXPECT_EQ(s.AltitudeSeries[static_cast<std::size_t>(samples - 5)], kSeriesEnd);
}

TEST(WholeFlight, Bmp280HeaderTemperatureRule) {
    struct Case {
        uint8_t byte5;
        int8_t expected;
    };
    for (const Case& c : {Case{0xFB, -5}, Case{0x19, 20}, Case{0, 0}, Case{1, 0}, Case{50, 40}}) {
        ImageBuilder b = Bmp280Datasheet();
        b.Put8(5, c.byte5).Samples(50, 32493, 25947);
        ProgramState s;
        LoadImage(s, b.Build(true));
        EXPECT_EQ(s.HeaderTemperature, c.expected) << int(c.byte5);
        EXPECT_FLOAT_EQ(s.FlightTemperature, c.expected);
        EXPECT_EQ(s.Chart.Series(1).Count(), 45);
        EXPECT_EQ(s.AltitudeSeries[10], 0); // a flat flight stays at 0 cm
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
    for (int i = 0; i < 30; ++i) b.Sample(32800, static_cast<uint16_t>(25400 - 10 * i));
    ProgramState s;
    LoadImage(s, b.Build(true));
    EXPECT_EQ(s.Bmp388.NVM_PAR_T1, 27500);
    EXPECT_EQ(s.Bmp388.NVM_PAR_T3, -7);
    EXPECT_EQ(s.Bmp388.NVM_PAR_P9, 16000);
    EXPECT_EQ(s.Bmp388.NVM_PAR_P11, -60);
    EXPECT_EQ(s.Bmp388Coeffs, Bmp388PrepareCoefficients(s.Bmp388));
    // The header temperature is the raw word compensated with the flight's own coefficients.
    const double t = Bmp388Compensate(s.Bmp388Coeffs, 32800, 0).temperature;
    EXPECT_EQ(s.HeaderTemperature, static_cast<int8_t>(static_cast<int>(t) > 0 ? int(int(t) * 0.81) : int(t)));
    EXPECT_GT(s.FlightMaximum, 10.0f);
}

TEST(WholeFlight, TooFewWordsGiveEmptySeries) {
    for (int samples : {4, 8, 10, 19, 21, 22}) {
        ImageBuilder b = Bmp180Datasheet();
        b.Samples(samples, 27898, 23843);
        ProgramState s;
        LoadImage(s, b.Build());
        EXPECT_EQ(s.Chart.Series(1).Count(), samples - 5 > 16 ? samples - 5 : 0) << samples;
        if (samples <= 21) {
            EXPECT_FLOAT_EQ(s.FlightMaximum, 0.0f);
            EXPECT_FLOAT_EQ(s.FlightMinimum, 10000.0f);
            EXPECT_EQ(s.AltitudeSeries[0], kSeriesEnd);
        }
    }
}

TEST(WholeFlight, ResultDoesNotDependOnTheFlightBefore) {
    ImageBuilder big = Bmp280Datasheet();
    for (int i = 0; i < 400; ++i) big.Sample(32493, static_cast<uint16_t>(25947 + (i % 50)));
    ImageBuilder small = Bmp280Datasheet();
    small.Samples(60, 32493, 25947).Sample(32493, 0xFFFF);
    ProgramState fresh, reused;
    LoadImage(reused, big.Build(true));
    LoadImage(reused, small.Build(true));
    LoadImage(fresh, small.Build(true));
    EXPECT_TRUE(std::equal(fresh.AltitudeSeries.begin(), fresh.AltitudeSeries.end(), reused.AltitudeSeries.begin()));
    EXPECT_EQ(fresh.Chart.Series(1).values, reused.Chart.Series(1).values);
}

TEST(CompareSeries, PointsMaximumAndAxis) {
    // A BMP280 comparison file of 1000 bytes: 241 records, 234 points.
    ImageBuilder b = Bmp280Datasheet();
    const int records = (1000 - 34) / 4;
    for (int i = 0; i < records; ++i) b.Sample(32493, static_cast<uint16_t>(25947 + (i > 100 && i < 140 ? 80 : 0)));
    std::vector<uint8_t> image = b.Build();
    image.resize(1000, 0);
    ProgramState s;
    std::copy(image.begin(), image.end(), s.ReceiveBuffer.begin());
    DecodeFlightHeader(s, HeaderRules::File());
    s.Chart.left.maximum = 5;
    BuildCompareSeries(s, 1000 - 34);
    EXPECT_EQ(s.Chart.Series(3).Count(), 234);
    EXPECT_EQ(s.CompareSeries[234], kSeriesEnd);
    EXPECT_GT(s.FlightMaximum, 10.0f);
    EXPECT_EQ(s.Chart.left.maximum, static_cast<int>(s.FlightMaximum * 1.1));
    EXPECT_FALSE(s.Fields.E_Max_Por.text.empty());
}

} // namespace
} // namespace alt
