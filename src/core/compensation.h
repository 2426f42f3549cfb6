#pragma once
// Bosch sensor compensation: raw temperature and pressure words into pressure.
#include <cstdint>

#include "core/calibration.h"

namespace alt {

struct FlightRecord;

// BMP180 integer algorithm, oversampling 0, in Pa. Two deliberate differences from the datasheet:
// B3 has no +2 rounding term, and the final correction squares the float quotient p / 256.
int32_t Bmp180Pressure(const Bmp180Calibration& cal, uint16_t UP, uint16_t UT);

// BMP180 temperature in tenths of a degree from the raw temperature word.
int32_t Bmp180TemperatureTenths(const Bmp180Calibration& cal, uint16_t UT);

struct CompensatedReading {
    double temperature = 0.0; // degrees Celsius (BMP388: the linearised temperature term)
    double pressure = 0.0;    // Pa
};

// BMP280 double-precision compensation of the upper 16 of the 20-bit readings.
CompensatedReading Bmp280Compensate(const Bmp280Calibration& cal, uint16_t rawT, uint16_t rawP);

Bmp388Coefficients Bmp388PrepareCoefficients(const Bmp388Calibration& cal);
// BMP388 floating-point compensation of the upper 16 of the 24-bit readings; the pressure step uses
// the temperature term just computed.
CompensatedReading Bmp388Compensate(const Bmp388Coefficients& c, uint16_t rawT, uint16_t rawP);

// Pressure of one sample of the current flight in hPa, by the flight's sensor family.
float SamplePressureHpa(const FlightRecord& record, uint16_t rawT, uint16_t rawP);

// Altitude in metres of pressure p (hPa) against p0 (hPa) at temperature t (Celsius).
float AltitudeFromPressure(float p, float p0, float t, int32_t formula);

// The same altitude computed the plain way, two extended-precision powers per call. Every result of
// AltitudeFromPressure and AltitudeConverter equals this one bit for bit; the tests hold them to it.
float AltitudeFromPressureReference(float p, float p0, float t, int32_t formula);

// Altitudes of many pressures against one p0 (hPa) at one temperature t (Celsius): the terms that
// depend only on p0, t and the formula are prepared once, per pressure there is one power.
class AltitudeConverter {
  public:
    AltitudeConverter(float p0, float t, int32_t formula);
    // Altitude in metres of pressure p (hPa).
    float Metres(float p) const;

  private:
    long double p0_;
    long double kelvin_;      // t + 273.15
    float standardP0_ = 0.0f; // difference formula: the standard-atmosphere altitude of p0
    bool ratio_;              // formula 0: the power of p / p0
};

} // namespace alt
