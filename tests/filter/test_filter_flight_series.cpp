// One press of Filter on whole flights: what is filtered, labels, spike removal and its effect on the
// confidence, and the estimate on the synthetic flights.
#include "filter/estimate_apex.h"
#include "filter/filter_flight_series.h"
#include "filter/remove_spikes.h"
#include "synthetic_flight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace alt::filter {
namespace {

using testing::MakeScenario;
using testing::Scenario;

TEST(FilterFlightSeries, ReadsUpToTheEndMarkOrSixtyFiveThousandSamples) {
    // Without an end mark the cap decides, and one sample beyond it must be dropped. The rate is
    // given in tenths of a sample per second, so 20 means 2 per second.
    std::vector<std::int32_t> series(65001, 100);
    EXPECT_EQ(FilterFlightSeries(series, 20).unfiltered.size(), 65000u);
    // The mark is not part of the flight: placed at index 300, it leaves samples 0 .. 299, and the
    // three output vectors agree on that length.
    series[300] = kSeriesEndMark;
    const FilteredFlight cut = FilterFlightSeries(series, 20);
    EXPECT_EQ(cut.unfiltered.size(), 300u);
    EXPECT_EQ(cut.filtered.size(), 300u);
    EXPECT_EQ(cut.labels.size(), 300u);
}

TEST(FilterFlightSeries, BelowFiveSamplesPerSecondOrSixteenSamplesNothingIsFiltered) {
    const auto flight = MakeScenario(Scenario::SpikesNearApex);
    // In tenths of a sample per second, 49 is 4.9 and falls just short of the limit of 5. The last
    // row is fast enough at 50 per second but one sample too short.
    const struct {
        unsigned samplingRate;
        std::size_t samples;
    } cases[] = {{20, flight.centimetres.size()}, {49, flight.centimetres.size()}, {0, 100}, {500, 15}};
    for (const auto& c : cases) {
        const std::span<const std::int32_t> series(flight.centimetres.data(), c.samples);
        const FilteredFlight out = FilterFlightSeries(series, c.samplingRate);
        // Confidence -1 says that no filter ran, which differs from 0, the lowest grade of an
        // estimate that did run.
        EXPECT_EQ(out.confidence, -1);
        EXPECT_EQ(out.filtered, out.unfiltered);
        // Without filtering the value is the plain maximum, taken from the converted samples, so
        // exact equality holds.
        EXPECT_EQ(out.value, *std::max_element(out.unfiltered.begin(), out.unfiltered.end()));
        EXPECT_EQ(out.spikesReplaced, 0);
    }
    // An empty series has no maximum to report, so a value far below any altitude takes its place.
    EXPECT_EQ(FilterFlightSeries({}, 500).value, -1e9);
}

// Past a thousand samples a second the filter's windows would grow with the rate; the block means are
// filtered instead. A 1 kHz flight with every sample given twice, at 2 kHz, filters as the flight itself.
TEST(FilterFlightSeries, FasterThanAThousandPerSecondFiltersTheBlockMeans) {
    testing::FlightShape shape;
    shape.samplesPerSecond = 1000.0;
    shape.samples = 14000;
    const std::vector<std::int32_t> flight = testing::ToCentimetres(testing::SynthesizeFlight(shape));
    std::vector<std::int32_t> doubled;
    // Giving each sample twice makes the mean of a block of two equal to the original reading, so
    // the block means reproduce the 1 kHz flight.
    for (const std::int32_t cm : flight)
        doubled.insert(doubled.end(), 2, cm);
    const FilteredFlight direct = FilterFlightSeries(flight, kMaxFilteredRate);
    const FilteredFlight fast = FilterFlightSeries(doubled, 2 * kMaxFilteredRate);
    // Value, confidence and spike count must match exactly, because both runs filter the same
    // numbers at the same rate.
    EXPECT_EQ(fast.value, direct.value);
    EXPECT_EQ(fast.confidence, direct.confidence);
    EXPECT_EQ(fast.spikesReplaced, direct.spikesReplaced);
    EXPECT_NEAR(fast.value, testing::ApexHeight(shape), 0.5);
    // The outputs go back to the input's length even though the filter worked on half as many
    // values. These sizes are asserted because the code below indexes by them.
    ASSERT_EQ(fast.filtered.size(), doubled.size());
    ASSERT_EQ(fast.unfiltered.size(), doubled.size());
    ASSERT_EQ(fast.labels.size(), doubled.size());
    // Labels follow the original rate, not that of the blocks: at 2000 samples per second, second
    // 1 falls on index 2000.
    EXPECT_EQ(fast.labels[2000], "1");
    // Samples 2k and 2k + 1 belong to block k, hence the halved index. The tolerance leaves room
    // for differences within a block.
    for (std::size_t i = 0; i < doubled.size(); ++i)
        ASSERT_NEAR(fast.filtered[i], direct.filtered[i / 2], 0.5) << i;

    // Any rate at all: fewer than 16 blocks are not filtered.
    const FilteredFlight far = FilterFlightSeries(doubled, 4000000000u);
    // The rate stands for 400 million samples per second, so a block down to 1 kHz would span
    // 400000 samples, far more than the 28000 present.
    EXPECT_EQ(far.confidence, -1);
    EXPECT_EQ(far.filtered, far.unfiltered);
}

TEST(FilterFlightSeries, LabelsWholeSeconds) {
    const std::vector<std::int32_t> series(31, 0);
    // A label sits where a whole second begins. Rate 30 is 3 samples per second, so index 30 reads
    // "10"; at rate 500 second 1 would be index 50, past the end of 31 samples. Rate 0 defines no
    // seconds and gives no labels.
    const struct {
        unsigned samplingRate;
        std::vector<std::pair<std::size_t, const char*>> labelled; // all others empty
    } cases[] = {
        {100, {{0, "0"}, {10, "1"}, {20, "2"}, {30, "3"}}},
        {30,
         {{0, "0"},
          {3, "1"},
          {6, "2"},
          {9, "3"},
          {12, "4"},
          {15, "5"},
          {18, "6"},
          {21, "7"},
          {24, "8"},
          {27, "9"},
          {30, "10"}}},
        {500, {{0, "0"}}},
        {0, {}},
    };
    for (const auto& c : cases) {
        const FilteredFlight out = FilterFlightSeries(series, c.samplingRate);
        // Starting from empty strings makes the comparison also catch a label at an index the
        // table does not list.
        std::vector<std::string> expected(series.size());
        for (const auto& [i, text] : c.labelled)
            expected[i] = text;
        EXPECT_EQ(out.labels, expected) << c.samplingRate;
    }
}

TEST(FilterFlightSeries, SyntheticFlightsGiveTheirApexAndConfidence) {
    // Confidence 0 comes about in two ways here: RampedSpike has samples replaced, which forces
    // the grade down, while HiddenApex and SlowClimbIntoGap get it from the estimate with nothing
    // replaced.
    const struct {
        Scenario scenario;
        double tolerance;
        int confidence;
        bool spikesRemoved;
    } cases[] = {
        {Scenario::Clean, 0.05, 2, false},
        {Scenario::SpikesNearApex, 0.05, 1, false},
        {Scenario::RampedSpike, 15.0, 0, true},
        {Scenario::Dip, 0.05, 2, false},
        {Scenario::HiddenApex, 0.5, 0, false},
        {Scenario::SlowClimbIntoGap, 1.5, 0, false},
        {Scenario::CleanTenPerSecond, 0.2, 2, false},
    };
    for (const auto& c : cases) {
        const auto flight = MakeScenario(c.scenario);
        const FilteredFlight out = FilterFlightSeries(flight.centimetres, flight.samplingRate);
        EXPECT_NEAR(out.value, flight.trueApex, c.tolerance) << static_cast<int>(c.scenario);
        EXPECT_EQ(out.confidence, c.confidence) << static_cast<int>(c.scenario);
        EXPECT_EQ(out.spikesReplaced > 0, c.spikesRemoved) << static_cast<int>(c.scenario);
        ASSERT_EQ(out.unfiltered.size(), flight.centimetres.size());
        for (std::size_t i = 0; i < out.unfiltered.size(); ++i) {
            // The unfiltered curve keeps the raw readings, spikes included. Exact equality relies
            // on the same multiplication by 0.01, since dividing by 100 can round differently.
            ASSERT_EQ(out.unfiltered[i], flight.centimetres[i] * 0.01) << i;
        }
    }
}

TEST(FilterFlightSeries, EqualsTwoApexEstimatesWithSpikeRemovalBetween) {
    // The press shares the first pass's search with the second when no spike was replaced; the result must
    // be the one of the two separate passes the button is defined by.
    for (const Scenario scenario : {Scenario::Clean, Scenario::RampedSpike, Scenario::HiddenApex}) {
        const auto flight = MakeScenario(scenario);
        std::vector<double> x(flight.centimetres.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = flight.centimetres[i] * 0.01;
        const double r = flight.samplingRate * 0.1;
        FilterParams firstPass(r);
        // The first pass runs without cap smoothing and its apex is not requested. Its envelope
        // serves as the reference for spike removal.
        firstPass.capSmoothingEnabled = 0;
        std::vector<double> reference;
        ASSERT_TRUE(EstimateApex(x, firstPass, &reference, nullptr));
        // Spikes are replaced in x itself, so the second estimate must come after this call to see
        // the repaired samples.
        const int replaced = RemoveSpikes(x, reference, r);
        std::vector<double> filtered;
        ApexResult result;
        ASSERT_TRUE(EstimateApex(x, FilterParams(r), &filtered, &result));

        const FilteredFlight out = FilterFlightSeries(flight.centimetres, flight.samplingRate);
        EXPECT_EQ(out.spikesReplaced, replaced);
        EXPECT_EQ(out.filtered, filtered);
        EXPECT_EQ(out.value, result.apexAltitude);
        // A replaced spike overrides the second pass's grade with 0; otherwise that grade is
        // passed on.
        EXPECT_EQ(out.confidence, replaced > 0 ? 0 : result.confidence);
    }
}

TEST(FilterFlightSeries, TheDipIsRepairedInTheCurve) {
    const auto flight = MakeScenario(Scenario::Dip);
    const FilteredFlight out = FilterFlightSeries(flight.centimetres, flight.samplingRate);
    const std::size_t dip = 600; // 12 s at 50 samples per second, 8 samples 12 m deep
    for (std::size_t i = dip; i < dip + 8; ++i) {
        EXPECT_LT(out.unfiltered[i], out.filtered[i] - 10.0) << i;
        // Samples 597 and 610 lie outside the dip, and their midpoint, 603.5, is also the middle
        // of 600 .. 607. Their mean is thus a fair height for the repaired stretch, with 1 m
        // allowed for the slope across it.
        EXPECT_NEAR(out.filtered[i], 0.5 * (out.unfiltered[dip - 3] + out.unfiltered[dip + 10]), 1.0) << i;
    }
}

TEST(RemoveSpikes, NothingWithinThreeMetresOfThePlausibleApexIsTouched) {
    std::vector<double> ref(100);
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const double t = (static_cast<double>(i) - 50.0) / 10.0;
        ref[i] = 100.0 - 4.905 * t * t;
    }
    std::vector<double> x = ref;
    // The bump goes into the samples as well as into the reference, and at 2.9 m it stays just
    // inside the 3 m margin.
    x[50] += 2.9;
    std::vector<double> ref2 = ref;
    ref2[50] += 2.9; // the first pass shows a bump of 2.9 m
    EXPECT_EQ(RemoveSpikes(x, ref2, 10.0), 0);
    EXPECT_EQ(x[50], ref[50] + 2.9);
}

TEST(RemoveSpikes, ASpikeFromIndexZeroTakesTheFirstSampleAfterIt) {
    std::vector<double> ref(40, 20.0);
    ref[0] = ref[1] = ref[2] = 50.0;
    std::vector<double> x = ref;
    // No sample precedes index 0, so a line between two neighbours is impossible. Samples 0 .. 2
    // take the 20 m of sample 3 instead, and the return value counts these three.
    EXPECT_EQ(RemoveSpikes(x, ref, 10.0), 3);
    EXPECT_EQ(x, std::vector<double>(40, 20.0));
}

TEST(RemoveSpikes, AStretchAboveTheApexIsBridgedByAStraightLine) {
    // Plausible apex at index 10 (20 m); a 30 m stretch at 30 .. 32 falls away faster than free fall.
    std::vector<double> ref(60);
    for (std::size_t i = 0; i < ref.size(); ++i)
        ref[i] = 20.0 - 0.1 * std::abs(static_cast<double>(i) - 10.0);
    std::vector<double> x = ref;
    for (std::size_t i = 30; i <= 32; ++i)
        ref[i] = x[i] = 30.0;
    EXPECT_EQ(RemoveSpikes(x, ref, 10.0), 3);
    for (std::size_t i = 30; i <= 32; ++i) {
        // The line runs over the four steps from 29 (18.1 m) to 33 (17.7 m), giving 18.0, 17.9 and
        // 17.8 m. The stretch's own 30 m readings have no part in it.
        EXPECT_NEAR(x[i], x[29] + (x[33] - x[29]) * static_cast<double>(i - 29) / 4.0, 1e-12) << i;
    }
}

TEST(RemoveSpikes, RefusesShortSeriesAndNonPositiveRates) {
    std::vector<double> ref(40, 20.0);
    // A 30 m step at the start gives the function something to remove, so a return of 0 shows a
    // refusal and not a lack of spikes.
    ref[0] = 50.0;
    std::vector<double> x = ref;
    EXPECT_EQ(RemoveSpikes(std::span<double>(x.data(), 15), std::span<const double>(ref.data(), 15), 10.0),
              0);
    EXPECT_EQ(RemoveSpikes(x, ref, 0.0), 0);
    EXPECT_EQ(x, ref);
}

} // namespace
} // namespace alt::filter
