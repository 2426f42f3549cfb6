/*
 * Turns the serial number, firmware bytes and sampling code into sensor family, image layout,
 * status byte and rate. The serial number decides first: below 2000 is old hardware, below 4000
 * BMP280, the rest BMP388.
 */
#include "core/device_rules.h"

namespace alt {

SensorFamily SensorFamilyOf(uint32_t serialNumber) {
    if (IsOldHardware(serialNumber)) return SensorFamily::BMP180;
    if (serialNumber < 4000) return SensorFamily::BMP280;
    return SensorFamily::BMP388;
}

const char* SensorFamilyName(SensorFamily family) {
    switch (family) {
    case SensorFamily::BMP180:
        return "BMP180";
    case SensorFamily::BMP280:
        return "BMP280";
    case SensorFamily::BMP388:
        return "BMP388";
    }
    return "";
}

int HeaderSizeOf(uint32_t serialNumber) {
    return IsOldHardware(serialNumber) ? 32 : 34;
}

// The newer layout gives up four more words: 82 bytes make (82 - 34) / 2 - 4 = 20.
int32_t DataWordCountOf(int32_t length, uint32_t serialNumber) {
    if (IsOldHardware(serialNumber)) return (length - 32) / 2;
    return (length - 34) / 2 - 4;
}

uint8_t DeriveStatusByte(uint32_t serial, uint8_t year, uint8_t minor, ModelTable models) {
    uint8_t status = 0;
    if (IsOldHardware(serial)) {
        // Old devices: minor 255 or a year before 2018 stop here, before the three-function bit.
        if (minor == 255 || year < 18) return status;
    } else if (serial < 4000) {
        status |= 0x01;
    } else if (serial < 6000) {
        // Serials from 6000 up get neither sensor bit, though SensorFamilyOf still calls them
        // BMP388.
        status |= 0x02;
    }
    return static_cast<uint8_t>(status | ModelCodeFor(serial, year, minor, models));
}

uint32_t SamplingRateForCode(uint8_t code, uint8_t modelCode, bool apply500to400, uint32_t codes8to15) {
    static constexpr uint32_t kRates[8] = {200, 150, 100, 50, 10, 5, 500, 300};
    code &= 0x0F;
    // Must come before the lookup, as the table holds eight entries; 0x16 is masked to 6 and reads
    // 500.
    if (code >= 8) return codes8to15;
    uint32_t rate = kRates[code];
    // The HX model samples at 40 per second where the others take 50.
    if (rate == 500 && apply500to400 && ModelOf(modelCode).recordsFortyForFifty) rate = 400;
    return rate;
}

} // namespace alt
