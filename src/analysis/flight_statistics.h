#pragma once
// The figures a judge asks for first: when the model left the ground, when and how high it topped
// out, when it came down, how fast it climbed and sank. Computed from the charted altitudes.
#include <cstdint>
#include <optional>
#include <span>

namespace alt::analysis {

struct StatisticsOptions {
    double groundMetres = 2.0;       // above this the model is off the ground
    double launchSeconds = 0.5;      // it must stay above for this long to count as launched
    double climbWindowSeconds = 0.5; // the climb rate is measured over this window
};

struct FlightStatistics {
    std::optional<double> launchSeconds;   // time of the launch sample from the first sample
    std::optional<double> apexTimeSeconds; // from launch to apex
    std::optional<double> apexMetres;      // highest point (the estimate when the flight is filtered)
    std::optional<double> rawApexMetres;   // highest charted point
    std::optional<double> landingSeconds;  // first sample after the apex back below ground level
    std::optional<double> durationSeconds; // launch to landing
    std::optional<double> maxClimbMetresPerSecond;
    std::optional<double> meanDescentMetresPerSecond; // apex to landing, positive when sinking
};

// `metres` one point per sample at `samplesPer10s`; `estimatedApex` the filter's value when the flight
// is filtered. Nothing is defined without points or without a rate; figures never come out NaN.
FlightStatistics ComputeStatistics(std::span<const double> metres, uint32_t samplesPer10s,
                                   std::optional<double> estimatedApex = std::nullopt,
                                   const StatisticsOptions& options = {});

} // namespace alt::analysis
