#pragma once
// The device identity and the rules that follow from it: the sensor family by serial number, the
// model by the firmware bytes, the header size and the sampling rates.
#include <cstdint>

#include "core/model_table.h"

namespace alt {

inline constexpr int kReceiveBufferSize = 140000;
inline constexpr int kSeriesCapacity = 65000;
inline constexpr int32_t kSeriesEnd = 2147483647;     // follows the last charted altitude
inline constexpr int32_t kSeriesBuildEnd = 134217727; // marks the end while a series is being built

enum class SensorFamily { BMP180, BMP280, BMP388 };

// Serial numbers below 2000 are the old hardware: BMP180 sensor, 32-byte header, 32-byte memory
// blocks, calibration word in the size answer, temperature scaled by 0.81.
inline constexpr uint32_t kFirstNewHardwareSerial = 2000;
inline bool IsOldHardware(uint32_t serialNumber) {
    return serialNumber < kFirstNewHardwareSerial;
}

SensorFamily SensorFamilyOf(uint32_t serialNumber);
const char* SensorFamilyName(SensorFamily family); // "BMP180", "BMP280", "BMP388"
int HeaderSizeOf(uint32_t serialNumber);           // 32 for BMP180, 34 otherwise

// Number of 16-bit sample words in an image of `length` bytes; negative when shorter than its header.
int32_t DataWordCountOf(int32_t length, uint32_t serialNumber);

// The status byte from the serial number and the two firmware bytes: the sensor bits and the model's.
uint8_t DeriveStatusByte(uint32_t serial, uint8_t year, uint8_t minor, ModelTable models = KnownModels());

// Samples per 10 seconds of a sampling code; `codes8to15` is 10 for a download, 1 for a file.
uint32_t SamplingRateForCode(uint8_t code, uint8_t modelCode, bool apply500to400 = true,
                             uint32_t codes8to15 = 10);

// What the attached altimeter last reported about itself (identity, size and firmware answers).
struct DeviceIdentity {
    uint32_t SerialNumber = 0;
    uint8_t StatusByte = 0;
    uint8_t FirmwareYear = 0;
    uint8_t FirmwareMinor = 0;
    ModelTable models = KnownModels(); // the models the firmware bytes are told apart by

    uint8_t ModelCode() const { return StatusByte & kModelBits; }
    const ModelInfo& Model() const { return ModelOf(ModelCode(), models); }
    // Sets the firmware bytes and the status byte they give with `serial`.
    void SetFirmware(uint32_t serial, uint8_t year, uint8_t minor) {
        FirmwareYear = year;
        FirmwareMinor = minor;
        StatusByte = DeriveStatusByte(serial, year, minor, models);
    }
};

} // namespace alt
