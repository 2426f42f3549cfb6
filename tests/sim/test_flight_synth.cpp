// The synthesized flights decode, through the tool's own decoding, to the altitudes they were made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/compensation.h"
#include "core/flight_series.h"
#include "core/flight_state.h"
#include "core/header_decode.h"
#include "sim/flight_synth.h"
#include "sim/profiles.h"

namespace alt::sim {
namespace {

// Flights made from recipes are decoded back to altitudes and compared with the metres they were
// built to show. Decode puts the stream into a FlightState, runs header decoding and the main
// computation, then converts the raw samples one at a time. The parameterized test does this for
// the named profiles, while the remaining tests look straight at the stream or the intended
// altitudes, comparing runs of slightly changed recipes.
struct Decoded {
    std::unique_ptr<FlightState> state = std::make_unique<FlightState>();
    std::vector<double> metres; // every sample, unsmoothed
};

// The sample loop is sized by intendedMetres, not by DataWordCount, so the stream must hold the
// header and four bytes for each intended sample.
Decoded Decode(const Profile& profile, const SynthesizedFlight& flight) {
    Decoded d;
    FlightState& state = *d.state;
    FlightRecord& s = state.Work;
    s.Image = flight.stream;
    const int32_t length = static_cast<int32_t>(flight.stream.size());
    state.ReceivedBytes = length;
    s.SerialNumber = profile.identity.serialNumber;
    // Derived from the serial number and firmware instead of being received; only bits 4 to 6
    // (0x70) go on to header decoding.
    const uint8_t status = DeriveStatusByte(profile.identity.serialNumber, profile.identity.firmwareYear,
                                            profile.identity.firmwareMinor);
    s.CalibrationWord = profile.recipe.calibrationWord;
    DecodeFlightHeader(s, HeaderRules::Download(), status & 0x70);
    state.DataWordCount = DataWordCountOf(length, profile.identity.serialNumber);
    // Runs before the loop because each conversion there reads Main.ReferencePressure.
    state.ComputeMain();
    const int header = HeaderSizeOf(s.SerialNumber);
    for (std::size_t i = 0; i < flight.intendedMetres.size(); ++i) {
        // Each sample is two 16-bit words, low byte first: with a header of H bytes, sample 2
        // starts at H + 8, and the bytes 0x34 0x12 make 0x1234.
        const std::size_t at = static_cast<std::size_t>(header) + 4 * i;
        const uint16_t t = static_cast<uint16_t>(s.Image[at] | s.Image[at + 1] << 8);
        const uint16_t p = static_cast<uint16_t>(s.Image[at + 2] | s.Image[at + 3] << 8);
        d.metres.push_back(AltitudeFromPressure(SamplePressureHpa(s, t, p), state.Main.ReferencePressure,
                                                s.FlightTemperature, state.AltitudeFormula));
    }
    return d;
}

class EveryProfile : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryProfile, DecodesToTheIntendedAltitudesWithinSensorResolution) {
    const Profile profile = *FindProfile(GetParam());
    const SynthesizedFlight flight = SynthesizeFlight(profile.recipe);
    // A profile that records nothing has no altitudes to compare; its stream must only count fewer
    // than 16 data words.
    if (!profile.recipe.recordSamples) {
        EXPECT_LT(DataWordCountOf(static_cast<int32_t>(flight.stream.size()), profile.identity.serialNumber),
                  16);
        return;
    }
    // Without this an empty flight would pass, as worst would stay 0.
    ASSERT_GT(flight.intendedMetres.size(), 100u);
    EXPECT_LE(flight.stream.size(), static_cast<std::size_t>(kReceiveBufferSize));
    const Decoded d = Decode(profile, flight);
    double worst = 0;
    for (std::size_t i = 0; i < d.metres.size(); ++i)
        worst = std::max(worst, std::fabs(d.metres[i] - flight.intendedMetres[i]));
    // One raw pressure word is 2.5 to 4 Pa, 0.2 to 0.35 m.
    EXPECT_LT(worst, 0.5) << profile.name;

    // Spikes, a wild apex or noise of 0.5 m and more can push the maximum off the shape's apex, so
    // only the other profiles are held to it within 1 m.
    const bool clean = profile.recipe.shape.upwardSpikes == 0 && profile.recipe.shape.wildApexSeconds == 0 &&
                       profile.recipe.shape.noiseMetres < 0.5;
    if (clean) {
        EXPECT_NEAR(d.state->Main.Maximum, profile.recipe.shape.apexMetres, 1.0) << profile.name;
    }
}

std::vector<std::string> ProfileNames() {
    std::vector<std::string> names;
    for (const auto& p : AllProfiles())
        names.push_back(p.name);
    return names;
}

// GoogleTest allows only letters, digits and underscores in these names, so "a-b" becomes "a_b".
// Two profiles differing only in that character would clash.
INSTANTIATE_TEST_SUITE_P(Profiles, EveryProfile, ::testing::ValuesIn(ProfileNames()), [](const auto& info) {
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

TEST(FlightSynth, SameSeedSameFlightOtherSeedOtherFlight) {
    FlightRecipe recipe = FindProfile("noisy")->recipe;
    const auto a = SynthesizeFlight(recipe).stream;
    EXPECT_EQ(a, SynthesizeFlight(recipe).stream);
    recipe.shape.seed += 1;
    EXPECT_NE(a, SynthesizeFlight(recipe).stream);
}

TEST(FlightSynth, SpikesStandOutOfTheCleanCurve) {
    const Profile profile = *FindProfile("spikes");
    const SynthesizedFlight flight = SynthesizeFlight(profile.recipe);
    int jumps = 0;
    // Both neighbours are read, so the first and last samples are left out; adding to i instead of
    // subtracting from the size keeps an empty flight from wrapping round.
    for (std::size_t i = 1; i + 1 < flight.intendedMetres.size(); ++i) {
        const double h = flight.intendedMetres[i];
        // Only a peak one sample wide counts: 100, 120, 101 is a jump (20 and 19 m), while 100,
        // 120, 120, 101 is none.
        if (h - flight.intendedMetres[i - 1] > 15 && h - flight.intendedMetres[i + 1] > 15) ++jumps;
    }
    EXPECT_GE(jumps, 4);
}

TEST(FlightSynth, DataNeverHoldsAnEndMarkBeforeTheEnd) {
    for (const auto& profile : AllProfiles()) {
        const auto stream = SynthesizeFlight(profile.recipe).stream;
        const std::size_t trailer = profile.identity.serialNumber < 2000 ? 4 : 8;
        // Stops short of the trailer: with 100 bytes and a trailer of 4, the last pair checked is
        // bytes 94 and 95.
        for (std::size_t i = 0; i + 1 + trailer < stream.size(); ++i)
            ASSERT_FALSE(stream[i] == 0xFF && stream[i + 1] == 0xFF) << profile.name << " at " << i;
    }
}

// What the accuracy grid needs of the synthesizer: spikes within a second of the apex, an ejection dip
// right after it, a steady tow, a record that stops at the top, each family's noise; nothing changes
// for a recipe that does not ask for them.
TEST(FlightSynth, DisturbancesNearTheApexTowsAndCutRecords) {
    // Without noise, the flights below differ from the plain one only by what each copy of the
    // recipe asks for.
    FlightRecipe recipe = FindProfile("default")->recipe;
    recipe.shape.noiseMetres = 0.0;
    const SynthesizedFlight plain = SynthesizeFlight(recipe);
    const double dt = 10.0 / plain.samplesPer10s;
    // The cast rounds down, so the index may fall up to one sample before the true apex; the time
    // limits below allow one extra dt.
    const auto apexIndex =
        static_cast<std::size_t>((recipe.shape.groundSeconds + recipe.shape.climbSeconds) / dt);
    // The sign of `by` picks the side: 10.0 gathers samples more than 10 m above the plain curve,
    // -5.0 those more than 5 m below. The plain flight is indexed alongside, so it must be at
    // least as long as f.
    const auto offCurve = [&](const SynthesizedFlight& f, double by) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < f.intendedMetres.size(); ++i)
            if (by > 0 ? f.intendedMetres[i] - plain.intendedMetres[i] > by
                       : f.intendedMetres[i] - plain.intendedMetres[i] < by)
                at.push_back(i);
        return at;
    };

    FlightRecipe spikes = recipe;
    spikes.shape.upwardSpikes = 3;
    spikes.shape.disturbNearApex = true;
    const std::vector<std::size_t> up = offCurve(SynthesizeFlight(spikes), 10.0);
    ASSERT_FALSE(up.empty());
    // Indices become doubles before subtracting, because a spike may come before the apex and an
    // unsigned difference would wrap.
    for (const std::size_t i : up)
        EXPECT_LE(std::fabs((static_cast<double>(i) - static_cast<double>(apexIndex)) * dt), 1.0 + dt) << i;

    FlightRecipe dip = recipe;
    dip.shape.shortDips = 1;
    dip.shape.dipSeconds = 0.3;
    dip.shape.disturbNearApex = true;
    const std::vector<std::size_t> down = offCurve(SynthesizeFlight(dip), -5.0);
    // The dip must last exactly its rounded number of samples: at a dt of 0.1 s, 0.3 s is 3.
    ASSERT_EQ(down.size(), static_cast<std::size_t>(std::lround(0.3 / dt)));
    EXPECT_GE(down.front(), apexIndex);
    EXPECT_LE((static_cast<double>(down.front()) - static_cast<double>(apexIndex)) * dt, 0.5 + dt);

    FlightRecipe tow = recipe;
    tow.shape.climbSeconds = 20.0;
    tow.shape.steadyClimbFraction = 0.8;
    const SynthesizedFlight towed = SynthesizeFlight(tow);
    // Seconds here count from the start of the climb, not of the record.
    const auto at = [&](double seconds) {
        return towed.intendedMetres[static_cast<std::size_t>((tow.shape.groundSeconds + seconds) / dt)];
    };
    // Equal rises over two neighbouring spans of 4 s mean a constant speed.
    EXPECT_NEAR(at(8.0) - at(4.0), at(12.0) - at(8.0), 1e-6) << "a steady climb";
    EXPECT_NEAR(at(20.0), tow.shape.apexMetres, 1e-6);
    EXPECT_LT(at(19.0), tow.shape.apexMetres);

    FlightRecipe cut = recipe;
    cut.shape.recordEndsAfterApexSeconds = 0.0;
    const SynthesizedFlight cutFlight = SynthesizeFlight(cut);
    // The last sample kept is the one before apexIndex, hence a tolerance of 1 m on its height
    // instead of an exact match.
    EXPECT_EQ(cutFlight.intendedMetres.size(), apexIndex);
    EXPECT_NEAR(cutFlight.intendedMetres.back(), recipe.shape.apexMetres, 1.0);

    EXPECT_GT(TypicalNoiseMetres(1234), TypicalNoiseMetres(2345)); // BMP180 noisier than BMP280 ...
    EXPECT_GT(TypicalNoiseMetres(2345), TypicalNoiseMetres(4321)); // ... and BMP280 than BMP388
    EXPECT_EQ(SynthesizeFlight(recipe).stream, plain.stream);
}

} // namespace
} // namespace alt::sim
