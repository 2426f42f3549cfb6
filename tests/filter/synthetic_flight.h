#pragma once
// Deterministic synthetic flights for the filter tests: a model-rocket boost (or a steady climb), coast to
// the apex and a parachute descent, with reproducible noise (integer generator, no library distributions, so
// the series are the same on every platform).
#include <cstdint>
#include <vector>

namespace alt::filter::testing {

struct FlightShape {
    double samplesPerSecond = 50.0;
    std::size_t samples = 3000;
    double boostAcceleration = 60.0; // m/s^2 for one second after launch
    double steadyClimbSpeed = 0.0;   // when positive: a steady climb at this speed instead of the boost
    double steadyClimbSeconds = 20.0;
    double descentSpeed = 6.0; // m/s under the parachute
    double noise = 0.15;       // about one standard deviation, metres
    std::uint32_t seed = 1;
};

// Altitudes in metres; launch at 2 s.
std::vector<double> SynthesizeFlight(const FlightShape& shape);

// Time of the apex (seconds) and its height (metres) of the noiseless flight.
double ApexTime(const FlightShape& shape);
double ApexHeight(const FlightShape& shape);

// Rounded to whole centimetres, as the altimeter stores them.
std::vector<std::int32_t> ToCentimetres(const std::vector<double>& metres);

// Reproducible uniform numbers in [0, 1).
class NoiseSource {
  public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double Uniform();
    double Normalish(); // sum of four uniforms, centred, scaled to about unit deviation

  private:
    std::uint64_t state_;
};

} // namespace alt::filter::testing

namespace alt::filter::testing {

// Whole flights that exercise each branch of the apex estimate.
enum class Scenario {
    Clean,            // descent confirmed after a clean apex
    SpikesNearApex,   // short upward spikes around the apex, cut by the envelope
    RampedSpike,      // a 3 s rise to 30 m above the apex that ends in a drop: spike removal replaces it
    Dip,              // a 12 m dip during the descent, repaired
    HiddenApex,       // wild readings around the apex: rebuilt ballistically
    SlowClimbIntoGap, // a 5 m/s climb whose last second is wild: capped by free fall
    CleanTenPerSecond,
};

struct ScenarioFlight {
    std::vector<std::int32_t> centimetres;
    unsigned samplingRate; // samples per 10 s
    double trueApex;       // metres, the noiseless apex
};

ScenarioFlight MakeScenario(Scenario scenario);

} // namespace alt::filter::testing
