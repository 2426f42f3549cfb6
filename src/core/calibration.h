#pragma once
// Calibration sets of the three Bosch sensor families, as the flight image carries them.
#include <array>
#include <cstdint>

namespace alt {

struct Bmp180Calibration {
    int16_t AC1 = 7728, AC2 = -1282, AC3 = -14533;
    int16_t B1 = 5498, B2 = 70, MB = -32768, MC = -11075, MD = 2432;
    uint16_t AC4 = 33406, AC5 = 25087, AC6 = 20576;
    bool operator==(const Bmp180Calibration&) const = default;
};

struct Bmp280Calibration {
    uint16_t dig_T1 = 0;
    int16_t dig_T2 = 0, dig_T3 = 0;
    uint16_t dig_P1 = 0;
    int16_t dig_P2 = 0, dig_P3 = 0, dig_P4 = 0, dig_P5 = 0, dig_P6 = 0, dig_P7 = 0, dig_P8 = 0, dig_P9 = 0;
    bool operator==(const Bmp280Calibration&) const = default;
};

// The 21 NVM bytes of a BMP388, decoded into their registers.
struct Bmp388Calibration {
    uint16_t NVM_PAR_T1 = 0, NVM_PAR_T2 = 0;
    int8_t NVM_PAR_T3 = 0;
    int16_t NVM_PAR_P1 = 0, NVM_PAR_P2 = 0;
    int8_t NVM_PAR_P3 = 0, NVM_PAR_P4 = 0;
    uint16_t NVM_PAR_P5 = 0, NVM_PAR_P6 = 0;
    int8_t NVM_PAR_P7 = 0, NVM_PAR_P8 = 0;
    int16_t NVM_PAR_P9 = 0;
    int8_t NVM_PAR_P10 = 0, NVM_PAR_P11 = 0;
    bool operator==(const Bmp388Calibration&) const = default;
};

// Floating coefficients derived from the BMP388 registers.
struct Bmp388Coefficients {
    double PAR_T1 = 0, PAR_T2 = 0, PAR_T3 = 0;
    double PAR_P1 = 0, PAR_P2 = 0, PAR_P3 = 0, PAR_P4 = 0, PAR_P5 = 0, PAR_P6 = 0, PAR_P7 = 0, PAR_P8 = 0,
           PAR_P9 = 0, PAR_P10 = 0, PAR_P11 = 0;
    bool operator==(const Bmp388Coefficients&) const = default;
};

} // namespace alt
