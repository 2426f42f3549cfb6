#pragma once
// Realistic recorded flights for the virtual altimeter. The altitude curve is drawn first; each
// sample's raw pressure word is then searched so that the tool's own decoding (compensation, ground
// pressure, altitude formula) gives that altitude back within the sensor's resolution.
#include <cstdint>
#include <vector>

#include "core/calibration.h"

namespace alt::sim {

// The shape of a flight; every duration in seconds, every height in metres.
struct FlightShape {
    double groundSeconds = 4.0; // on the ground before the launch (ground pressure is taken here)
    double climbSeconds = 7.0;  // launch to apex, decelerating
    double apexMetres = 150.0;
    double descentRate = 4.0; // metres per second under the parachute
    double tailSeconds = 3.0; // on the ground after landing
    double noiseMetres = 0.0; // standard deviation of the reading noise (in flight)
    int upwardSpikes = 0;     // single readings far too high
    double spikeMetres = 35.0;
    int shortDips = 0; // two or three readings too low
    double dipMetres = 12.0;
    double wildApexSeconds = 0.0; // a stretch of wild readings around the apex
    double wildMetres = 40.0;
    // Off by default, so that every flight above stays as it was:
    double steadyClimbFraction = 0.0; // a tow: this share of the climb at a steady speed, then rounding off
    bool disturbNearApex = false;     // spikes within a second of the apex, dips right after it
    double dipSeconds = 0.0;          // near the apex: each dip lasts this long (0: two or three readings)
    double recordEndsAfterApexSeconds =
        -1.0; // the recording stops this long after the apex (negative: never)
    double groundPressureHpa = 1003.0;
    double temperatureC = 22.0;
    uint32_t seed = 1;
};

struct FlightRecipe {
    uint16_t serialNumber = 2345;
    uint16_t competitorNumber = 17;
    uint8_t samplingCode = 0;
    uint8_t modelCode = 0; // the HX model records 40 instead of 50 per second
    uint16_t calibrationWord = 10000;
    FlightShape shape;
    bool recordSamples = true; // false: a header and the end mark only (no measurement)
    Bmp180Calibration bmp180;  // the built-in set
    Bmp280Calibration bmp280 = DefaultBmp280Calibration();
    Bmp388Calibration bmp388 = DefaultBmp388Calibration();

    static Bmp280Calibration DefaultBmp280Calibration();
    static Bmp388Calibration DefaultBmp388Calibration();
};

struct SynthesizedFlight {
    std::vector<uint8_t> stream;        // what the altimeter sends after '1': image and end mark
    std::vector<double> intendedMetres; // one per recorded sample
    double apexMetres = 0.0;            // the highest intended altitude without faults of the sensor
    uint32_t samplesPer10s = 0;
};

SynthesizedFlight SynthesizeFlight(const FlightRecipe& recipe);

// The standard deviation of a resting sensor's altitude readings, metres, for the family of `serialNumber`.
double TypicalNoiseMetres(uint16_t serialNumber);

// Samples per 10 seconds that the recipe records.
uint32_t RecipeRate(const FlightRecipe& recipe);

} // namespace alt::sim
