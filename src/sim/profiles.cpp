/*
 * Holds a fixed catalogue of simulated altimeters and turns a chosen one into a device on a
 * simulated port. Make builds a base profile whose parts agree with one another, and AllProfiles
 * then changes single fields through all.back(), so each change must stay directly under its own
 * push_back. FindProfile searches that list by name. MakeSimulatorPort calls MakeAltimeter, which
 * synthesizes the profile's flight, shortens it where asked and loads the settings.
 */
#include "sim/profiles.h"

#include "core/device_rules.h"
#include "sim/sim_port.h"

namespace alt::sim {

namespace {

// The serial number goes into identity and recipe, the competitor number and sampling code into
// recipe and settings, so that the flight and the stored settings match. The two trigger words
// mean the same height: 120 quarter metres are 30 m.
Profile Make(std::string name, std::string summary, uint16_t serial, uint8_t year, uint8_t minor,
             uint8_t code, uint32_t seed) {
    Profile p;
    p.name = std::move(name);
    p.summary = std::move(summary);
    p.identity = {serial, year, minor};
    p.recipe.serialNumber = serial;
    p.recipe.samplingCode = code;
    // The model is taken from the status byte that the identity yields, so it can't contradict the
    // identity. It also selects the igniter and dethermaliser defaults below.
    p.recipe.modelCode = static_cast<uint8_t>(DeriveStatusByte(serial, year, minor) & kModelBits);
    // The seeds in the catalogue run from 1 to 18, which gives each profile its own competitor
    // number from 101 to 118.
    p.recipe.competitorNumber = static_cast<uint16_t>(100 + seed);
    p.recipe.shape.seed = seed;
    p.recipe.shape.noiseMetres = 0.15;
    p.settings.competitor = p.recipe.competitorNumber;
    p.settings.samplingCode = code;
    // Devices whose status byte is 0 keep the trigger level in quarter metres.
    p.settings.triggerWord = DeriveStatusByte(serial, year, minor) == 0 ? 120 : 30;
    p.settings.delay = 1500;
    const ModelInfo::VirtualSettings& model = ModelOf(p.recipe.modelCode).virtualSettings;
    p.settings.igniterWord = model.igniter;
    p.settings.igniterLevel = model.igniterLevel;
    p.settings.dethermaliser = model.dethermaliser;
    return p;
}

} // namespace

std::vector<Profile> AllProfiles() {
    std::vector<Profile> all;
    all.push_back(Make(kDefaultProfile, "Tellim, BMP280, 20 samples/s, 150 m flight", 2345, 24, 3, 0, 1));
    all.push_back(Make("bmp180", "Tellim on old hardware, BMP180, 10 samples/s", 1234, 19, 5, 2, 2));
    all.back().recipe.shape.apexMetres = 95.0;
    all.push_back(Make("bmp280", "Tellim, BMP280, 30 samples/s, 210 m flight", 2500, 23, 7, 7, 3));
    // Summaries are plain text: a height named there has to be changed together with the value
    // here.
    all.back().recipe.shape.apexMetres = 210.0;
    all.push_back(Make("bmp388", "Tellim, BMP388, 50 samples/s, 320 m flight", 4321, 25, 2, 6, 4));
    all.back().recipe.shape.apexMetres = 320.0;
    all.back().recipe.shape.climbSeconds = 9.0;
    all.push_back(Make("hx", "HX (igniter) on old hardware, BMP180, 40 samples/s", 1500, 25, 12, 6, 5));
    all.push_back(Make("q2b", "Q2B on old hardware, BMP180, 15 samples/s", 1600, 21, 4, 1, 6));
    all.push_back(Make("brakkor", "Brakkor (three functions), BMP280, 20 samples/s", 2600, 24, 210, 0, 7));
    all.push_back(Make("brakkor-old", "Brakkor on old hardware, BMP180, 20 samples/s", 1700, 25, 210, 0, 8));
    all.push_back(Make("tellim-old", "Tellim with firmware of 2013 (trigger in quarter metres), BMP180", 1100,
                       15, 255, 2, 9));
    // Same identity as the default profile; the seed sets it apart, and the shape changes below
    // make the difference in the flight.
    all.push_back(Make("spikes", "default flight with upward spikes and short dips", 2345, 24, 3, 0, 10));
    all.back().recipe.shape.upwardSpikes = 6;
    all.back().recipe.shape.shortDips = 3;
    all.push_back(Make("wild", "default flight with wild readings around the apex", 2345, 24, 3, 0, 11));
    all.back().recipe.shape.wildApexSeconds = 2.0;
    all.push_back(Make("noisy", "default flight with strong sensor noise", 2345, 24, 3, 0, 12));
    all.back().recipe.shape.noiseMetres = 0.8;
    all.push_back(
        Make("long", "BMP388, 50 samples/s, 600 m and a slow descent (about 60 kB)", 4321, 25, 2, 6, 13));
    all.back().recipe.shape.apexMetres = 600.0;
    all.back().recipe.shape.climbSeconds = 12.0;
    all.back().recipe.shape.descentRate = 2.2;
    all.push_back(Make("old-flight", "default, the flight was read before", 2345, 24, 3, 0, 14));
    all.back().newMeasurement = false;
    all.push_back(Make("empty", "no measurement recorded", 2345, 24, 3, 0, 15));
    all.back().recipe.recordSamples = false;
    all.push_back(Make("cut-off", "default flight that stops after 3000 bytes without its end mark", 2345, 24,
                       3, 0, 16));
    all.back().streamCutAt = 3000;
    all.push_back(
        Make("forgetful", "default, but the competitor and trigger frame is not stored", 2345, 24, 3, 0, 17));
    all.back().droppedWrites = "5";
    all.push_back(Make("garbage-settings", "default with a competitor number and trigger level out of range",
                       2345, 24, 3, 0, 18));
    // Changes the settings copy alone. The recipe, and so the flight, keeps competitor number 118.
    all.back().settings.competitor = 12000;
    all.back().settings.triggerWord = 300;
    return all;
}

// Compares names exactly, case included, and returns a copy the caller may alter; an unknown name
// gives nullopt.
std::optional<Profile> FindProfile(const std::string& name) {
    for (auto& p : AllProfiles()) {
        if (p.name == name) return p;
    }
    return std::nullopt;
}

std::shared_ptr<Altimeter> MakeAltimeter(const Profile& profile) {
    std::vector<uint8_t> stream = SynthesizeFlight(profile.recipe).stream;
    // Taken before the cut, since the block count below describes the whole stream.
    const std::size_t announced = stream.size();
    if (profile.streamCutAt && *profile.streamCutAt < stream.size()) stream.resize(*profile.streamCutAt);
    auto altimeter = std::make_shared<Altimeter>(profile.identity, std::move(stream));
    // A cut stream is announced at its whole size: the altimeter meant to send it all.
    const std::size_t block = altimeter->OldHardware() ? 32 : 64;
    // Rounds up to whole blocks: 3001 bytes in blocks of 64 give (3001 + 63) / 64 = 47.
    if (profile.streamCutAt)
        altimeter->SetBlockCountOverride(static_cast<uint16_t>((announced + block - 1) / block));
    altimeter->Settings() = profile.settings;
    altimeter->SetNewMeasurement(profile.newMeasurement);
    altimeter->SetCalibrationWord(profile.recipe.calibrationWord);
    altimeter->SetDroppedWrites(profile.droppedWrites);
    return altimeter;
}

std::unique_ptr<SimulatedPort> MakeSimulatorPort(const Profile& profile, std::shared_ptr<Clock> clock) {
    // Pass a clock to control the simulated time from outside.
    if (!clock) clock = std::make_shared<SteadyClock>();
    auto port = std::make_unique<SimulatedPort>(std::move(clock));
    port->AddDevice(MakeAltimeter(profile));
    return port;
}

} // namespace alt::sim
