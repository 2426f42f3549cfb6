#pragma once
// The flight working values: the image of the flight being worked on and what its header gives.
// One record is shared by the two flights; the flight contexts switch a flight in and out of it.
#include <cstdint>
#include <vector>

#include "core/calibration.h"
#include "core/device_rules.h"

namespace alt {

struct FlightRecord {
    // The flight image from offset 0, as long as the flight (a download keeps the whole receive
    // buffer); what lies past it reads as zero.
    std::vector<uint8_t> Image;

    uint16_t CompetitorNumber = 0;
    uint32_t SerialNumber = 0;
    uint32_t CalibrationWord = 0;
    uint8_t SamplingCode = 0;
    uint32_t SamplingRate = 0; // samples per 10 seconds
    int8_t HeaderTemperature = 0;
    float FlightTemperature = 0.0f; // the window starts it at 20

    Bmp180Calibration Bmp180;
    Bmp280Calibration Bmp280;
    Bmp388Calibration Bmp388;
    Bmp388Coefficients Bmp388Coeffs;

    SensorFamily Family() const { return SensorFamilyOf(SerialNumber); }
};

} // namespace alt
