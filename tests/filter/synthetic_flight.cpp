/*
 * Builds repeatable test flights by sampling a closed-form height curve, adding seeded noise and,
 * for a named scenario, disturbing chosen stretches before rounding to centimetres. The powered
 * climb's end state feeds both the curve and the apex formulas, so the expected apex always
 * belongs to the same flight. Disturbances go onto the finished series and leave the reported true
 * apex untouched.
 */
#include "synthetic_flight.h"

#include <cmath>

namespace alt::filter::testing {

namespace {

constexpr double kGravity = 9.81;
constexpr double kLaunchTime = 2.0;

// Height and upward speed when the powered part of the climb ends, and how long it lasts.
struct Burnout {
    double duration, height, speed;
};

// A positive steady speed takes precedence over the boost. The default boost of 60 for one second
// ends at 30 m and 60 m/s, which puts the apex near 213.5 m at about 9.12 s.
Burnout PoweredClimb(const FlightShape& s) {
    if (s.steadyClimbSpeed > 0.0)
        return {s.steadyClimbSeconds, s.steadyClimbSpeed * s.steadyClimbSeconds, s.steadyClimbSpeed};
    return {1.0, 0.5 * s.boostAcceleration, s.boostAcceleration};
}

double Altitude(const FlightShape& s, double t) {
    if (t < kLaunchTime) return 0.0;
    const Burnout b = PoweredClimb(s);
    const double powered = t - kLaunchTime;
    if (powered < b.duration) {
        return s.steadyClimbSpeed > 0.0 ? s.steadyClimbSpeed * powered
                                        : 0.5 * s.boostAcceleration * powered * powered;
    }
    const double coast = powered - b.duration;
    const double coastTime = b.speed / kGravity;
    if (coast < coastTime) return b.height + b.speed * coast - 0.5 * kGravity * coast * coast;
    const double apex = b.height + b.speed * b.speed / (2.0 * kGravity);
    const double fall = coast - coastTime;
    // After the apex the fall is free until it reaches the descent speed, then constant, so height
    // and speed both stay continuous. At 6 m/s the change comes after 0.61 s and 1.83 m.
    const double openTime = s.descentSpeed / kGravity;
    double h = fall < openTime
                   ? apex - 0.5 * kGravity * fall * fall
                   : apex - 0.5 * kGravity * openTime * openTime - s.descentSpeed * (fall - openTime);
    return h > 0.0 ? h : 0.0;
}

} // namespace

double NoiseSource::Uniform() {
    // The unsigned 64-bit product wraps by definition, so the sequence is the same on every
    // platform.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits fit a double exactly and are divided by 2^53, so the result cannot round up
    // to 1.
    return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
}

double NoiseSource::Normalish() {
    const double sum = Uniform() + Uniform() + Uniform() + Uniform();
    // Four uniforms have mean 2 and variance 4/12, so the square root of 3 brings the deviation to
    // 1. Values stay within about 3.46 of zero.
    return (sum - 2.0) * 1.7320508075688772;
}

double ApexTime(const FlightShape& s) {
    const Burnout b = PoweredClimb(s);
    return kLaunchTime + b.duration + b.speed / kGravity;
}

double ApexHeight(const FlightShape& s) {
    const Burnout b = PoweredClimb(s);
    return b.height + b.speed * b.speed / (2.0 * kGravity);
}

std::vector<double> SynthesizeFlight(const FlightShape& shape) {
    NoiseSource noise(shape.seed);
    std::vector<double> h(shape.samples);
    for (std::size_t i = 0; i < h.size(); ++i) {
        // Noise is drawn even when its amplitude is 0, so a seed gives the same noise sequence for
        // every shape.
        h[i] = Altitude(shape, static_cast<double>(i) / shape.samplesPerSecond) +
               shape.noise * noise.Normalish();
    }
    return h;
}

// Halves round away from zero. Heights must stay within about 21 million metres to fit 32 bits.
std::vector<std::int32_t> ToCentimetres(const std::vector<double>& metres) {
    std::vector<std::int32_t> cm(metres.size());
    for (std::size_t i = 0; i < metres.size(); ++i)
        cm[i] = static_cast<std::int32_t>(std::lround(metres[i] * 100.0));
    return cm;
}

} // namespace alt::filter::testing

namespace alt::filter::testing {

ScenarioFlight MakeScenario(Scenario scenario) {
    FlightShape shape;
    // Shape changes must come before the synthesis, since the apex index and the true apex are
    // derived from the same shape.
    if (scenario == Scenario::SlowClimbIntoGap) shape.steadyClimbSpeed = 5.0;
    if (scenario == Scenario::CleanTenPerSecond) {
        shape.samplesPerSecond = 10.0;
        shape.samples = 600;
    }
    std::vector<double> h = SynthesizeFlight(shape);
    const double r = shape.samplesPerSecond;
    const auto apex = static_cast<std::size_t>(ApexTime(shape) * r);
    const auto at = [&](double seconds) {
        return static_cast<std::size_t>(static_cast<double>(apex) + seconds * r);
    };
    // A separate generator for the wild readings leaves the flight's own noise unchanged.
    NoiseSource wild(99);
    switch (scenario) {
    case Scenario::Clean:
    case Scenario::CleanTenPerSecond:
        break;
    case Scenario::SpikesNearApex:
        for (std::size_t k = 0; k < 3; ++k)
            h[at(-1.0) + k] += 25.0;
        for (std::size_t k = 0; k < 5; ++k)
            h[at(0.3) + k] += 40.0;
        h[apex] += 15.0;
        break;
    case Scenario::RampedSpike:
        for (std::size_t k = at(-2.5); k < at(0.5); ++k) {
            // At 50 samples per second the ramp covers 150 samples, the last raised by 29.8 m, and
            // the next one drops straight back.
            h[k] += 30.0 * static_cast<double>(k - at(-2.5)) / static_cast<double>(at(0.5) - at(-2.5));
        }
        break;
    case Scenario::Dip:
        for (std::size_t k = 0; k < 8; ++k)
            h[static_cast<std::size_t>(12.0 * r) + k] -= 12.0;
        break;
    case Scenario::HiddenApex: {
        for (std::size_t k = at(-0.5); k < at(0.5); ++k)
            h[k] += 40.0 * (0.5 + wild.Uniform());
        const std::size_t decay = at(0.5);
        const double decaySamples = 0.3 * r;
        // A tail of 15 samples fades from 20 m to about 1.3 m, so the wild stretch does not end in
        // a clean step.
        for (std::size_t k = decay; k < decay + static_cast<std::size_t>(decaySamples); ++k) {
            h[k] += 20.0 * (1.0 - static_cast<double>(k - decay) / decaySamples);
        }
        break;
    }
    case Scenario::SlowClimbIntoGap:
        // The climb ends about 0.5 s before the apex, so this stretch covers its last part and the
        // start of the coast. Each reading gains 15 to 45 m.
        for (std::size_t k = at(-1.2); k < at(-0.2); ++k)
            h[k] += 30.0 * (0.5 + wild.Uniform());
        break;
    }
    return {ToCentimetres(h), static_cast<unsigned>(r * 10.0), ApexHeight(shape)};
}

} // namespace alt::filter::testing
