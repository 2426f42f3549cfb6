#include "core/compensation.h"

#include <bit>
#include <cmath>
#include <limits>

#include "core/flight_record.h"
#include "core/numeric.h"

namespace alt {

namespace {

// The sensor's 32-bit "long" arithmetic: products are formed in 64 bits and stored back in 32,
// so a hostile calibration set wraps the way the device firmware would instead of overflowing.
int32_t Wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Signed division truncating toward zero; a zero divisor gives 0 rather than a crash.
int64_t Div(int64_t a, int64_t b) {
    return b == 0 ? 0 : a / b;
}

int32_t Bmp180B5(const Bmp180Calibration& c, uint16_t UT) {
    const int32_t x1 = Wrap32(Div((static_cast<int64_t>(UT) - c.AC6) * c.AC5, 32768));
    const int32_t x2 = Wrap32(Div(static_cast<int64_t>(c.MC) * 2048, static_cast<int64_t>(x1) + c.MD));
    return Wrap32(static_cast<int64_t>(x1) + x2);
}

} // namespace

int32_t Bmp180TemperatureTenths(const Bmp180Calibration& cal, uint16_t UT) {
    return Wrap32(Div(static_cast<int64_t>(Bmp180B5(cal, UT)) + 8, 16));
}

int32_t Bmp180Pressure(const Bmp180Calibration& c, uint16_t UP, uint16_t UT) {
    const int64_t b5 = Bmp180B5(c, UT);
    const int64_t b6 = Wrap32(b5 - 4000);
    const int64_t b6sq = Wrap32(Div(Wrap32(b6 * b6), 4096));
    int64_t x1 = Wrap32(Div(Wrap32(c.B2 * b6sq), 2048));
    int64_t x2 = Wrap32(Div(Wrap32(c.AC2 * b6), 2048));
    int64_t x3 = Wrap32(x1 + x2);
    // Without the datasheet's +2 rounding term.
    const int64_t b3 = Wrap32(Div(Wrap32(static_cast<int64_t>(c.AC1) * 4 + x3), 4));
    x1 = Wrap32(Div(Wrap32(c.AC3 * b6), 8192));
    x2 = Wrap32(Div(Wrap32(c.B1 * b6sq), 65536));
    x3 = Wrap32(Div(Wrap32(x1 + x2 + 2), 4));
    const uint32_t b4 = (static_cast<uint32_t>(c.AC4) * static_cast<uint32_t>(Wrap32(x3 + 32768))) / 32768u;
    const uint32_t b7 = static_cast<uint32_t>(static_cast<uint32_t>(UP) - static_cast<uint32_t>(b3)) * 50000u;
    if (b4 == 0) return 0;
    uint32_t pu;
    if (b7 < 0x80000000u) {
        pu = (b7 * 2u) / b4;
    } else {
        pu = (b7 / b4) * 2u;
    }
    int64_t p = static_cast<int32_t>(pu);
    // The first correction term squares the floating quotient p / 256, truncated.
    const double q = static_cast<double>(p) / 256.0;
    const double sq = std::trunc(q * q);
    x1 = Wrap32(static_cast<int64_t>(sq > 2147483647.0 ? 2147483647.0 : sq));
    x1 = Wrap32(Div(Wrap32(x1 * 3038), 65536));
    x2 = Wrap32(Div(Wrap32(-7357 * p), 65536));
    p = Wrap32(p + Div(Wrap32(x1 + x2 + 3791), 16));
    return static_cast<int32_t>(p);
}

CompensatedReading Bmp280Compensate(const Bmp280Calibration& c, uint16_t rawT, uint16_t rawP) {
    const double adcT = static_cast<double>(static_cast<int32_t>(rawT) * 16);
    const double adcP = static_cast<double>(static_cast<int32_t>(rawP) * 16);
    CompensatedReading r;
    double var1 = (adcT / 16384.0 - static_cast<double>(c.dig_T1) / 1024.0) * static_cast<double>(c.dig_T2);
    double var2 = ((adcT / 131072.0 - static_cast<double>(c.dig_T1) / 8192.0) *
                   (adcT / 131072.0 - static_cast<double>(c.dig_T1) / 8192.0)) *
                  static_cast<double>(c.dig_T3);
    // t_fine is a 32-bit integer in the published code; the words keep it far inside that range.
    const int32_t tFine = TruncToInt32(var1 + var2);
    r.temperature = (var1 + var2) / 5120.0;

    var1 = static_cast<double>(tFine) / 2.0 - 64000.0;
    var2 = var1 * var1 * static_cast<double>(c.dig_P6) / 32768.0;
    var2 = var2 + var1 * static_cast<double>(c.dig_P5) * 2.0;
    var2 = var2 / 4.0 + static_cast<double>(c.dig_P4) * 65536.0;
    var1 = (static_cast<double>(c.dig_P3) * var1 * var1 / 524288.0 + static_cast<double>(c.dig_P2) * var1) /
           524288.0;
    var1 = (1.0 + var1 / 32768.0) * static_cast<double>(c.dig_P1);
    if (var1 == 0.0) {
        r.pressure = 0.0;
        return r;
    }
    double p = 1048576.0 - adcP;
    p = (p - var2 / 4096.0) * 6250.0 / var1;
    var1 = static_cast<double>(c.dig_P9) * p * p / 2147483648.0;
    var2 = p * static_cast<double>(c.dig_P8) / 32768.0;
    r.pressure = p + (var1 + var2 + static_cast<double>(c.dig_P7)) / 16.0;
    return r;
}

Bmp388Coefficients Bmp388PrepareCoefficients(const Bmp388Calibration& n) {
    Bmp388Coefficients c;
    c.PAR_T1 = static_cast<double>(n.NVM_PAR_T1) / std::ldexp(1.0, -8);
    c.PAR_T2 = static_cast<double>(n.NVM_PAR_T2) / std::ldexp(1.0, 30);
    c.PAR_T3 = static_cast<double>(n.NVM_PAR_T3) / std::ldexp(1.0, 48);
    c.PAR_P1 = (static_cast<double>(n.NVM_PAR_P1) - std::ldexp(1.0, 14)) / std::ldexp(1.0, 20);
    c.PAR_P2 = (static_cast<double>(n.NVM_PAR_P2) - std::ldexp(1.0, 14)) / std::ldexp(1.0, 29);
    c.PAR_P3 = static_cast<double>(n.NVM_PAR_P3) / std::ldexp(1.0, 32);
    c.PAR_P4 = static_cast<double>(n.NVM_PAR_P4) / std::ldexp(1.0, 37);
    c.PAR_P5 = static_cast<double>(n.NVM_PAR_P5) / std::ldexp(1.0, -3);
    c.PAR_P6 = static_cast<double>(n.NVM_PAR_P6) / std::ldexp(1.0, 6);
    c.PAR_P7 = static_cast<double>(n.NVM_PAR_P7) / std::ldexp(1.0, 8);
    c.PAR_P8 = static_cast<double>(n.NVM_PAR_P8) / std::ldexp(1.0, 15);
    c.PAR_P9 = static_cast<double>(n.NVM_PAR_P9) / std::ldexp(1.0, 48);
    c.PAR_P10 = static_cast<double>(n.NVM_PAR_P10) / std::ldexp(1.0, 48);
    c.PAR_P11 = static_cast<double>(n.NVM_PAR_P11) / std::ldexp(1.0, 65);
    return c;
}

CompensatedReading Bmp388Compensate(const Bmp388Coefficients& c, uint16_t rawT, uint16_t rawP) {
    const double uncompTemp = static_cast<double>(static_cast<uint32_t>(rawT) * 256u);
    const double uncompPress = static_cast<double>(static_cast<uint32_t>(rawP) * 256u);
    CompensatedReading r;
    double pd1 = uncompTemp - c.PAR_T1;
    double pd2 = pd1 * c.PAR_T2;
    const double tLin = pd2 + (pd1 * pd1) * c.PAR_T3;
    r.temperature = tLin;

    pd1 = c.PAR_P6 * tLin;
    pd2 = c.PAR_P7 * (tLin * tLin);
    double pd3 = c.PAR_P8 * (tLin * tLin * tLin);
    const double out1 = c.PAR_P5 + pd1 + pd2 + pd3;
    pd1 = c.PAR_P2 * tLin;
    pd2 = c.PAR_P3 * (tLin * tLin);
    pd3 = c.PAR_P4 * (tLin * tLin * tLin);
    const double out2 = uncompPress * (c.PAR_P1 + pd1 + pd2 + pd3);
    pd1 = uncompPress * uncompPress;
    pd2 = c.PAR_P9 + c.PAR_P10 * tLin;
    pd3 = pd1 * pd2;
    const double pd4 = pd3 + (uncompPress * uncompPress * uncompPress) * c.PAR_P11;
    r.pressure = out1 + out2 + pd4;
    return r;
}

float SamplePressureHpa(const FlightRecord& record, uint16_t rawT, uint16_t rawP) {
    double pa = 0.0;
    switch (SensorFamilyOf(record.SerialNumber)) {
    case SensorFamily::BMP180:
        pa = Bmp180Pressure(record.Bmp180, rawP, rawT);
        break;
    case SensorFamily::BMP280:
        pa = Bmp280Compensate(record.Bmp280, rawT, rawP).pressure;
        break;
    case SensorFamily::BMP388: {
        pa = Bmp388Compensate(record.Bmp388Coeffs, rawT, rawP).pressure;
        break;
    }
    }
    return ToFloat(pa * 0.01);
}

namespace {

constexpr long double kExponent = 0.190266669L;
constexpr long double kScale = 44330.76923L;
constexpr long double kInv1013 = 1.0L / 1013.25L;
constexpr long double kInv288 = 1.0L / 288.15L;

// (1 - x^e) * k rounded to float, in extended precision: what every altitude is defined by.
float ScaledPowerExtended(long double x) {
    return ToFloat((1.0L - std::pow(x, kExponent)) * kScale);
}

// The same float from a power in double precision where that decides it, else from the extended one.
//
// Let Y = x^e exactly (x and e the long doubles), yL = powl(x, e) and yD = pow(double(x), double(e)).
// For double(x) in [1/16, 16], Y lies in [0.59, 1.70] and:
// - powl errs by at most kPowlError * Y (glibc's x87 powl: about 1 ulp of the 64-bit mantissa);
// - pow errs by at most kPowError * x'^e' (glibc's pow: 0.54 ulp of double, 2^-52.9, in the worst
//   case; 2^-50 leaves a factor of 7);
// - rounding x and e to double moves x^e by a factor exp(h) with |h| <= 2^-53 * e * (1 + |ln x|)
//   <= 2^-53 * 0.73, so |yD - Y| <= (kPowError + 2^-53.4) * Y <= 1.1 * kPowError * Y.
// So |yD - yL| <= 1.70 * (1.1 * kPowError + kPowlError). 1 - y is exact in both precisions (y lies
// within a factor of 2 of 1). Rounding k to double adds at most 2^-53 * |z|, the products' own
// roundings 2^-53 * |z| (double) and 2^-64 * |z| (extended), so with zD = (1 - yD) * k in double
// and zL the extended value that is rounded to float:
//   |zD - zL| <= 1.70 * k * (1.1 * kPowError + kPowlError) + 2^-51.9 * |zD|.
// kAbsoluteBound and kRelativeBound are twice those terms, which also covers the rounding of
// zD -/+ bound below. Rounding to nearest is monotonic, so when zD - bound and zD + bound round to
// the same float, zL rounds to it as well. Otherwise (zD near the midpoint between two floats, and
// for every x near 1 where the float grid is finer than the bound) the extended path decides.
constexpr double kFastMin = 0x1p-4;
constexpr double kFastMax = 0x1p4;
constexpr double kExponentD = static_cast<double>(kExponent);
constexpr double kScaleD = static_cast<double>(kScale);
constexpr double kPowError = 0x1p-50;
constexpr double kPowlError = 128.0 * static_cast<double>(std::numeric_limits<long double>::epsilon());
constexpr double kAbsoluteBound = 2.0 * 1.70 * kScaleD * (1.1 * kPowError + kPowlError);
constexpr double kRelativeBound = 0x1p-50;

float ScaledPower(long double x) {
    const double xd = static_cast<double>(x);
    if (xd >= kFastMin && xd <= kFastMax) {
        const double z = (1.0 - std::pow(xd, kExponentD)) * kScaleD;
        const double bound = kAbsoluteBound + std::fabs(z) * kRelativeBound;
        const float below = static_cast<float>(z - bound);
        const float above = static_cast<float>(z + bound);
        if (std::bit_cast<uint32_t>(below) == std::bit_cast<uint32_t>(above)) return below;
    }
    return ScaledPowerExtended(x);
}

} // namespace

AltitudeConverter::AltitudeConverter(float p0, float t, int32_t formula)
    : p0_(static_cast<long double>(p0)), kelvin_(static_cast<long double>(t) + 273.15L),
      ratio_(formula == 0) {
    if (!ratio_) standardP0_ = ScaledPowerExtended(p0_ * kInv1013);
}

float AltitudeConverter::Metres(float p) const {
    float d;
    if (ratio_) {
        d = ScaledPower(static_cast<long double>(p) / p0_);
    } else {
        const float b = ScaledPower(static_cast<long double>(p) * kInv1013);
        d = b - standardP0_;
    }
    return ToFloat(kelvin_ * d * kInv288);
}

float AltitudeFromPressure(float p, float p0, float t, int32_t formula) {
    return AltitudeConverter(p0, t, formula).Metres(p);
}

float AltitudeFromPressureReference(float p, float p0, float t, int32_t formula) {
    constexpr long double e = 0.190266669L;
    constexpr long double k = 44330.76923L;
    constexpr long double inv1013 = 1.0L / 1013.25L;
    constexpr long double inv288 = 1.0L / 288.15L;
    float d;
    if (formula != 0) {
        const float a = ToFloat((1.0L - std::pow(static_cast<long double>(p0) * inv1013, e)) * k);
        const float b = ToFloat((1.0L - std::pow(static_cast<long double>(p) * inv1013, e)) * k);
        d = b - a;
    } else {
        d = ToFloat((1.0L - std::pow(static_cast<long double>(p) / static_cast<long double>(p0), e)) * k);
    }
    return ToFloat((static_cast<long double>(t) + 273.15L) * d * inv288);
}

} // namespace alt
