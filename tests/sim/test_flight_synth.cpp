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

// The state sits behind a pointer, so returning or moving a Decoded moves only the pointer and the
// FlightState stays where it was built.
struct Decoded {
    std::unique_ptr<FlightState> state = std::make_unique<FlightState>();
    std::vector<double> metres; // every sample, unsmoothed
};

// Takes the flight through the tool's decoding with no port: the stream becomes the image, the
// profile supplies the identity, then the header is decoded and the main series computed. Keep
// that order, because the loop at the end reads the reference pressure, flight temperature and
// altitude formula that these steps work with.
Decoded Decode(const Profile& profile, const SynthesizedFlight& flight) {
    Decoded d;
    FlightState& state = *d.state;
    FlightRecord& s = state.Work;
    s.Image = flight.stream;
    const int32_t length = static_cast<int32_t>(flight.stream.size());
    state.ReceivedBytes = length;
    s.SerialNumber = profile.identity.serialNumber;
    const uint8_t status = DeriveStatusByte(profile.identity.serialNumber, profile.identity.firmwareYear,
                                            profile.identity.firmwareMinor);
    s.CalibrationWord = profile.recipe.calibrationWord;
    DecodeFlightHeader(s, HeaderRules::Download(), status & 0x70);
    state.DataWordCount = DataWordCountOf(length, profile.identity.serialNumber);
    state.ComputeMain();
    const int header = HeaderSizeOf(s.SerialNumber);
    // A sample is four bytes after the header, temperature word then pressure word, low byte
    // first. With a header of 34 bytes, sample 2 has its temperature at 42 and 43 and its pressure
    // at 44 and 45. The count comes from the intended altitudes, so the stream must hold at least
    // that many samples.
    for (std::size_t i = 0; i < flight.intendedMetres.size(); ++i) {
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
    // A recipe without samples has no altitudes to compare, so only its small word count is
    // checked and Decode is not called.
    if (!profile.recipe.recordSamples) {
        EXPECT_LT(DataWordCountOf(static_cast<int32_t>(flight.stream.size()), profile.identity.serialNumber),
                  16);
        return;
    }
    // Without this, a flight with no samples would leave `worst` at 0 and pass the limit below.
    ASSERT_GT(flight.intendedMetres.size(), 100u);
    EXPECT_LE(flight.stream.size(), static_cast<std::size_t>(kReceiveBufferSize));
    const Decoded d = Decode(profile, flight);
    double worst = 0;
    for (std::size_t i = 0; i < d.metres.size(); ++i)
        worst = std::max(worst, std::fabs(d.metres[i] - flight.intendedMetres[i]));
    // One raw pressure word is 2.5 to 4 Pa, 0.2 to 0.35 m.
    EXPECT_LT(worst, 0.5) << profile.name;

    // Spikes, a wild apex or strong noise can lift the highest sample above the recipe's apex, so
    // the maximum is compared only where none of them is present. The check sample by sample above
    // still covers such flights.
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

// GoogleTest accepts only letters, digits and underscores in these names, so "a-b" becomes "a_b".
// Two profiles must not become equal by this, since the names have to be unique.
INSTANTIATE_TEST_SUITE_P(Profiles, EveryProfile, ::testing::ValuesIn(ProfileNames()), [](const auto& info) {
    std::string n = info.param;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
});

TEST(FlightSynth, SameSeedSameFlightOtherSeedOtherFlight) {
    FlightRecipe recipe = FindProfile("noisy")->recipe;
    const auto a = SynthesizeFlight(recipe).stream;
    EXPECT_EQ(a, SynthesizeFlight(recipe).stream);
    // The seed is the one field changed, so a difference in the streams can come from nothing
    // else.
    recipe.shape.seed += 1;
    EXPECT_NE(a, SynthesizeFlight(recipe).stream);
}

TEST(FlightSynth, SpikesStandOutOfTheCleanCurve) {
    const Profile profile = *FindProfile("spikes");
    const SynthesizedFlight flight = SynthesizeFlight(profile.recipe);
    int jumps = 0;
    // A spike stands more than 15 m above both neighbours: 100, 120, 101 counts, while the steep
    // climb 100, 120, 140 does not. The first and last samples lack a neighbour and are left out.
    for (std::size_t i = 1; i + 1 < flight.intendedMetres.size(); ++i) {
        const double h = flight.intendedMetres[i];
        if (h - flight.intendedMetres[i - 1] > 15 && h - flight.intendedMetres[i + 1] > 15) ++jumps;
    }
    EXPECT_GE(jumps, 4);
}

TEST(FlightSynth, DataNeverHoldsAnEndMarkBeforeTheEnd) {
    for (const auto& profile : AllProfiles()) {
        const auto stream = SynthesizeFlight(profile.recipe).stream;
        // The end of the stream may hold the mark, so its last 4 or 8 bytes are not examined. In a
        // stream of 100 bytes with a trailer of 8, the last pair compared is 90 and 91. Pairs
        // start at odd offsets too, so a mark formed across two words is also caught.
        const std::size_t trailer = profile.identity.serialNumber < 2000 ? 4 : 8;
        for (std::size_t i = 0; i + 1 + trailer < stream.size(); ++i)
            ASSERT_FALSE(stream[i] == 0xFF && stream[i + 1] == 0xFF) << profile.name << " at " << i;
    }
}

} // namespace
} // namespace alt::sim
