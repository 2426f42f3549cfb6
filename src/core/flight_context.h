#pragma once
// A private copy of one flight (image, identity, calibration), switched in and out of the working record.
#include <cstdint>
#include <string>
#include <vector>

#include "core/calibration.h"

namespace alt {

struct FlightRecord;

class TKontekstLotu {
  public:
    bool Valid = false;
    std::vector<uint8_t> Image; // a copy of the whole image buffer
    uint32_t SerialNumber = 0;
    uint32_t CalibrationWord = 0;
    uint32_t SamplingRate = 0;
    Bmp180Calibration Bmp180;
    Bmp280Calibration Bmp280;
    Bmp388Calibration Bmp388;
    Bmp388Coefficients Bmp388Coeffs;

    void Capture(const FlightRecord& record);
    // Copies the flight back into the record. With a temperature field the flight temperature becomes
    // its text read as an integer, or the old temperature truncated when the text is no integer.
    void Restore(FlightRecord& record, const std::string* temperatureField = nullptr) const;
    void Discard();
};

// Reads an optional sign and digits, nothing else; no value when the text is not such an integer
// or does not fit 32 bits.
bool ParseInteger(const std::string& text, int64_t& value);

} // namespace alt
