#include "sim/flight_synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

#include "core/bytes.h"
#include "core/compensation.h"
#include "core/flight_record.h"
#include "core/header_decode.h"

namespace alt::sim {

namespace {

constexpr int kMaxSamples = 30000; // well inside the receive buffer and the altitude series
constexpr int kGroundSamplesForReference = 10;
constexpr int32_t kAltitudeFormula = 1;

// Uniform and normal numbers from the raw generator output, so that a seed gives the same flight
// with every standard library.
class Random {
  public:
    explicit Random(uint32_t seed) : engine_(seed) {}
    double Uniform() { return (engine_() >> 5) * (1.0 / 134217728.0); } // [0, 1)
    double Normal() {
        const double u1 = std::max(Uniform(), 1e-12), u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Uniform() * n); }

  private:
    std::mt19937 engine_;
};

bool HasFullByte(uint16_t word) {
    return (word & 0xFF) == 0xFF || (word >> 8) == 0xFF;
}

// The word in [lo, hi] whose value under `f` lies nearest to `target`; `f` monotonic over the range.
uint16_t SearchWord(int lo, int hi, double target, const std::function<double(uint16_t)>& f) {
    lo = std::clamp(lo, 1, 0xFFFE);
    hi = std::clamp(hi, 1, 0xFFFE);
    const bool rising = f(static_cast<uint16_t>(hi)) >= f(static_cast<uint16_t>(lo));
    int a = lo, b = hi;
    while (b - a > 1) {
        const int mid = (a + b) / 2;
        const double value = f(static_cast<uint16_t>(mid));
        if ((value < target) == rising) {
            a = mid;
        } else {
            b = mid;
        }
    }
    uint16_t best = static_cast<uint16_t>(a);
    double bestError = 1e300;
    for (int w = a - 1; w <= b + 1; ++w) {
        if (w < 1 || w > 0xFFFE || HasFullByte(static_cast<uint16_t>(w))) continue;
        const double error = std::fabs(f(static_cast<uint16_t>(w)) - target);
        if (error < bestError) {
            bestError = error;
            best = static_cast<uint16_t>(w);
        }
    }
    return best;
}

// A coarse scan over the whole range, then a fine one: for monotonic functions whose direction is
// not known beforehand and that misbehave far outside the sensor's real range.
uint16_t ScanWord(double target, const std::function<double(uint16_t)>& f, int lo = 1024, int hi = 0xFF00) {
    int best = lo;
    double bestError = 1e300;
    for (int w = lo; w < hi; w += 64) {
        const double error = std::fabs(f(static_cast<uint16_t>(w)) - target);
        if (error < bestError) {
            bestError = error;
            best = w;
        }
    }
    return SearchWord(best - 64, best + 64, target, f);
}

void PutCalibration(std::vector<uint8_t>& image, SensorFamily family, const FlightRecipe& r) {
    std::size_t at = 10;
    auto put16 = [&](uint16_t v) {
        writeU16le(image, at, v);
        at += 2;
    };
    auto put8 = [&](int v) { image[at++] = static_cast<uint8_t>(v); };
    switch (family) {
    case SensorFamily::BMP180: {
        const auto& c = r.bmp180;
        for (int v : {int(c.AC1), int(c.AC2), int(c.AC3), int(c.AC4), int(c.AC5), int(c.AC6), int(c.B1),
                      int(c.B2), int(c.MB), int(c.MC), int(c.MD)})
            put16(static_cast<uint16_t>(v));
        break;
    }
    case SensorFamily::BMP280: {
        const auto& c = r.bmp280;
        for (int v :
             {int(c.dig_T1), int(c.dig_T2), int(c.dig_T3), int(c.dig_P1), int(c.dig_P2), int(c.dig_P3),
              int(c.dig_P4), int(c.dig_P5), int(c.dig_P6), int(c.dig_P7), int(c.dig_P8), int(c.dig_P9)})
            put16(static_cast<uint16_t>(v));
        break;
    }
    case SensorFamily::BMP388: {
        const auto& c = r.bmp388;
        put16(c.NVM_PAR_T1);
        put16(c.NVM_PAR_T2);
        put8(c.NVM_PAR_T3);
        put16(static_cast<uint16_t>(c.NVM_PAR_P1));
        put16(static_cast<uint16_t>(c.NVM_PAR_P2));
        put8(c.NVM_PAR_P3);
        put8(c.NVM_PAR_P4);
        put16(c.NVM_PAR_P5);
        put16(c.NVM_PAR_P6);
        put8(c.NVM_PAR_P7);
        put8(c.NVM_PAR_P8);
        put16(static_cast<uint16_t>(c.NVM_PAR_P9));
        put8(c.NVM_PAR_P10);
        put8(c.NVM_PAR_P11);
        break;
    }
    }
}

// The pressure (hPa) at `metres` above ground pressure p0 at temperature t: the altitude formula
// (difference of standard-atmosphere altitudes) turned round.
double PressureAtAltitude(double metres, double p0, double t) {
    constexpr double e = 0.190266669, scale = 44330.76923;
    const double a = (1.0 - std::pow(p0 / 1013.25, e)) * scale;
    const double b = a + metres * 288.15 / (t + 273.15);
    return 1013.25 * std::pow(1.0 - b / scale, 1.0 / e);
}

// The altitude curve without sensor faults.
double CleanAltitude(const FlightShape& s, double t) {
    if (t < s.groundSeconds) return 0.0;
    t -= s.groundSeconds;
    if (t < s.climbSeconds && s.steadyClimbFraction > 0.0) {
        // Steady for t1, then decelerating evenly to the apex over t2.
        const double t1 = s.climbSeconds * std::min(s.steadyClimbFraction, 1.0), t2 = s.climbSeconds - t1;
        const double speed = s.apexMetres / (t1 + 0.5 * t2);
        if (t < t1) return speed * t;
        const double u = t - t1;
        return speed * t1 + speed * u - 0.5 * (speed / t2) * u * u;
    }
    if (t < s.climbSeconds) {
        const double u = 1.0 - t / s.climbSeconds;
        return s.apexMetres * (1.0 - u * u);
    }
    t -= s.climbSeconds;
    return std::max(0.0, s.apexMetres - s.descentRate * t);
}

} // namespace

Bmp280Calibration FlightRecipe::DefaultBmp280Calibration() {
    // The worked example of the Bosch BMP280 datasheet.
    Bmp280Calibration c;
    c.dig_T1 = 27504;
    c.dig_T2 = 26435;
    c.dig_T3 = -1000;
    c.dig_P1 = 36477;
    c.dig_P2 = -10685;
    c.dig_P3 = 3024;
    c.dig_P4 = 2855;
    c.dig_P5 = 140;
    c.dig_P6 = -7;
    c.dig_P7 = 15500;
    c.dig_P8 = -14600;
    c.dig_P9 = 6000;
    return c;
}

Bmp388Calibration FlightRecipe::DefaultBmp388Calibration() {
    // A plausible set: about 25 degrees near raw temperature word 32500, about 3.3 Pa per pressure word.
    Bmp388Calibration c;
    c.NVM_PAR_T1 = 27000;
    c.NVM_PAR_T2 = 19000;
    c.NVM_PAR_T3 = -7;
    c.NVM_PAR_P1 = 29754;
    c.NVM_PAR_P2 = 16400;
    c.NVM_PAR_P3 = 0;
    c.NVM_PAR_P4 = 0;
    c.NVM_PAR_P5 = 1500;
    c.NVM_PAR_P6 = 200;
    c.NVM_PAR_P7 = 0;
    c.NVM_PAR_P8 = 0;
    c.NVM_PAR_P9 = 1000;
    c.NVM_PAR_P10 = 0;
    c.NVM_PAR_P11 = 0;
    return c;
}

double TypicalNoiseMetres(uint16_t serialNumber) {
    switch (SensorFamilyOf(serialNumber)) {
    case SensorFamily::BMP180:
        return 0.35;
    case SensorFamily::BMP280:
        return 0.15;
    case SensorFamily::BMP388:
        return 0.08;
    }
    return 0.15;
}

uint32_t RecipeRate(const FlightRecipe& recipe) {
    return SamplingRateForCode(recipe.samplingCode & 0x0F, recipe.modelCode, true, 10);
}

SynthesizedFlight SynthesizeFlight(const FlightRecipe& recipe) {
    SynthesizedFlight flight;
    const FlightShape& shape = recipe.shape;
    const SensorFamily family = SensorFamilyOf(recipe.serialNumber);
    const int headerSize = HeaderSizeOf(recipe.serialNumber);
    flight.samplesPer10s = RecipeRate(recipe);
    flight.apexMetres = shape.apexMetres;

    // A scratch record decodes exactly as the tool will.
    FlightRecord record;
    record.SerialNumber = recipe.serialNumber;
    record.Bmp180 = recipe.bmp180;
    record.Bmp280 = recipe.bmp280;
    record.Bmp388 = recipe.bmp388;
    record.Bmp388Coeffs = Bmp388PrepareCoefficients(recipe.bmp388);

    std::vector<uint8_t> image(static_cast<std::size_t>(headerSize), 0);
    writeU16le(image, 1, recipe.competitorNumber);
    writeU16le(image, 3, recipe.serialNumber);
    image[7] = recipe.samplingCode & 0x0F;
    writeU16le(image, 8, recipe.calibrationWord);
    PutCalibration(image, family, recipe);

    // The raw temperature word of the flight's temperature, and the header's temperature.
    const uint16_t groundGuessP = 0x6000;
    uint16_t rawT = 0;
    switch (family) {
    case SensorFamily::BMP180:
        rawT = ScanWord(
            shape.temperatureC * 10.0,
            [&](uint16_t w) { return double(Bmp180TemperatureTenths(recipe.bmp180, w)); },
            // the sensor's real range; far outside it the formula divides by zero
            20000, 45000);
        writeU16le(image, 5, rawT);
        break;
    case SensorFamily::BMP280:
        rawT = ScanWord(shape.temperatureC, [&](uint16_t w) {
            return Bmp280Compensate(recipe.bmp280, w, groundGuessP).temperature;
        });
        image[5] = static_cast<uint8_t>(static_cast<int8_t>(std::lround(shape.temperatureC)));
        break;
    case SensorFamily::BMP388:
        rawT = ScanWord(shape.temperatureC, [&](uint16_t w) {
            return Bmp388Compensate(record.Bmp388Coeffs, w, groundGuessP).temperature;
        });
        writeU16le(image, 5, rawT);
        break;
    }
    record.Image = image;
    const float toolTemperature = static_cast<float>(DecodeHeaderTemperature(record));

    auto pressureOf = [&](uint16_t rawP) { return double(SamplePressureHpa(record, rawT, rawP)); };
    const uint16_t groundWord = ScanWord(shape.groundPressureHpa, pressureOf);

    // The readings: the clean curve plus what a real sensor adds.
    const double seconds = shape.groundSeconds + shape.climbSeconds +
                           (shape.descentRate > 0 ? shape.apexMetres / shape.descentRate : 0.0) +
                           shape.tailSeconds;
    const double recorded =
        shape.recordEndsAfterApexSeconds >= 0.0
            ? std::min(seconds, shape.groundSeconds + shape.climbSeconds + shape.recordEndsAfterApexSeconds)
            : seconds;
    const int samples =
        recipe.recordSamples
            ? std::clamp(static_cast<int>(recorded * flight.samplesPer10s / 10.0), 0, kMaxSamples)
            : 0;
    Random random(shape.seed);
    std::vector<double> reading(static_cast<std::size_t>(samples));
    const double dt = 10.0 / std::max<uint32_t>(flight.samplesPer10s, 1);
    const int launch = static_cast<int>(shape.groundSeconds / dt);
    const int landing = static_cast<int>((seconds - shape.tailSeconds) / dt);
    const int apex = static_cast<int>((shape.groundSeconds + shape.climbSeconds) / dt);
    for (int i = 0; i < samples; ++i) {
        const double t = i * dt;
        double h = CleanAltitude(shape, t);
        if (shape.noiseMetres > 0 && i > 0) h += shape.noiseMetres * random.Normal();
        if (shape.wildApexSeconds > 0 && std::fabs(t - (apex * dt)) < shape.wildApexSeconds / 2)
            h += shape.wildMetres * (2.0 * random.Uniform() - 1.0);
        reading[static_cast<std::size_t>(i)] = h;
    }
    const int flightSpan = std::max(1, landing - launch);
    const int second = std::max(1, static_cast<int>(std::lround(1.0 / dt)));
    for (int k = 0; k < shape.upwardSpikes && samples > kGroundSamplesForReference; ++k) {
        int at = std::min(samples - 1, launch + 2 + random.Below(flightSpan - 4));
        if (shape.disturbNearApex)
            at = std::clamp(apex - second + random.Below(2 * second + 1), 1, samples - 1);
        reading[static_cast<std::size_t>(at)] += shape.spikeMetres * (0.6 + 0.4 * random.Uniform());
    }
    for (int k = 0; k < shape.shortDips && samples > kGroundSamplesForReference; ++k) {
        int at = std::min(samples - 4, launch + 2 + random.Below(flightSpan - 6));
        int length = 2 + random.Below(2);
        if (shape.disturbNearApex) {
            // An ejection charge fires at or just after the apex; its pulse reads as a dip.
            at = std::clamp(apex + random.Below(second / 2 + 1), 1, std::max(1, samples - 1));
            if (shape.dipSeconds > 0.0)
                length = std::max(1, static_cast<int>(std::lround(shape.dipSeconds / dt)));
        }
        for (int j = 0; j < length && at + j < samples; ++j)
            reading[static_cast<std::size_t>(at + j)] -= shape.dipMetres;
    }

    // Raw pressure words: invert against the first sample's pressure, then against the ground
    // pressure the tool will average from the first ten samples.
    std::vector<uint16_t> words(static_cast<std::size_t>(samples), groundWord);
    auto invert = [&](double p0, int from) {
        for (int i = from; i < samples; ++i) {
            if (i == 0) continue; // the first sample defines the ground
            const double target = reading[static_cast<std::size_t>(i)];
            // Near the pressure of that altitude by the formula turned round, then exactly by the
            // tool's own altitude of the few nearest words.
            const uint16_t near = SearchWord(groundWord - 9000, groundWord + 9000,
                                             PressureAtAltitude(target, p0, toolTemperature), pressureOf);
            words[static_cast<std::size_t>(i)] = SearchWord(near - 3, near + 3, target, [&](uint16_t w) {
                return double(
                    AltitudeFromPressure(float(pressureOf(w)), float(p0), toolTemperature, kAltitudeFormula));
            });
        }
    };
    invert(pressureOf(groundWord), 0);
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < std::min(samples, kGroundSamplesForReference); ++i) {
        if (std::abs(int(words[static_cast<std::size_t>(i)]) - int(words[0])) < 5) {
            sum += static_cast<float>(pressureOf(words[static_cast<std::size_t>(i)]));
            ++count;
        }
    }
    if (count > 0) invert(sum / count, kGroundSamplesForReference);

    flight.stream = image;
    flight.stream.reserve(image.size() + 4 * words.size() + 8);
    for (uint16_t w : words) {
        flight.stream.push_back(static_cast<uint8_t>(rawT & 0xFF));
        flight.stream.push_back(static_cast<uint8_t>(rawT >> 8));
        flight.stream.push_back(static_cast<uint8_t>(w & 0xFF));
        flight.stream.push_back(static_cast<uint8_t>(w >> 8));
    }
    // The end of the recording: old devices close with a sample whose words are both 0xFFFF; newer
    // ones with an eight-byte trailer whose last two bytes are the end mark.
    if (family == SensorFamily::BMP180) {
        flight.stream.insert(flight.stream.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    } else {
        flight.stream.insert(flight.stream.end(), {0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
    }
    flight.intendedMetres = std::move(reading);
    return flight;
}

} // namespace alt::sim
