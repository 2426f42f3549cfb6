/*
 * Turns the header bytes of a flight image into the working values of a FlightRecord, and those
 * values into display texts. DecodeFlightHeader settles the calibration word, then reads the
 * serial number, the sensor calibration, the temperature and the sampling code. The serial must
 * come first because it selects the sensor family, and the temperature needs the calibration just
 * read. DescribeHeader reads only the finished record, so it belongs after the decoding.
 */
#include "core/header_decode.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/bytes.h"
#include "core/compensation.h"
#include "core/flight_record.h"
#include "core/language.h"
#include "core/sampling_list.h"

namespace alt {

namespace {

constexpr int kCompetitorOffset = 1;
constexpr int kSerialOffset = 3;
constexpr int kTemperatureOffset = 5;
constexpr int kSamplingOffset = 7;
constexpr int kCalibrationWordOffset = 8;
constexpr int kCalibrationOffset = 10;

// Both limits are accepted: 9700 and 10500 stay as they are, while 9699 or an empty 0 becomes
// 10000.
uint32_t CheckedCalibrationWord(uint32_t word) {
    return (word >= 9700 && word <= 10500) ? word : 10000;
}

// Needs s.SerialNumber already set. Only the matching family's structure is written; the other two
// keep what they held.
void ReadCalibration(FlightRecord& s, std::span<const uint8_t> image) {
    // The index counts 16-bit words from the start of the calibration block, so w(3) reads bytes
    // 16 and 17.
    auto w = [&](int index) {
        return readU16le(image, static_cast<std::size_t>(kCalibrationOffset + 2 * index));
    };
    auto sw = [&](int index) { return static_cast<int16_t>(w(index)); };
    switch (SensorFamilyOf(s.SerialNumber)) {
    case SensorFamily::BMP180: {
        Bmp180Calibration& c = s.Bmp180;
        c.AC1 = sw(0);
        c.AC2 = sw(1);
        c.AC3 = sw(2);
        c.AC4 = w(3);
        c.AC5 = w(4);
        c.AC6 = w(5);
        c.B1 = sw(6);
        c.B2 = sw(7);
        c.MB = sw(8);
        c.MC = sw(9);
        c.MD = sw(10);
        break;
    }
    case SensorFamily::BMP280: {
        Bmp280Calibration& c = s.Bmp280;
        c.dig_T1 = w(0);
        c.dig_T2 = sw(1);
        c.dig_T3 = sw(2);
        c.dig_P1 = w(3);
        c.dig_P2 = sw(4);
        c.dig_P3 = sw(5);
        c.dig_P4 = sw(6);
        c.dig_P5 = sw(7);
        c.dig_P6 = sw(8);
        c.dig_P7 = sw(9);
        c.dig_P8 = sw(10);
        c.dig_P9 = sw(11);
        break;
    }
    case SensorFamily::BMP388: {
        // 21 packed bytes: 16, 16, 8, 16, 16, 8, 8, 16, 16, 8, 8, 16, 8, 8 bits.
        std::size_t o = kCalibrationOffset;
        // Each read moves the offset on, so the order of the assignments below is the byte layout
        // and must not change.
        auto u16 = [&] {
            const uint16_t v = readU16le(image, o);
            o += 2;
            return v;
        };
        auto s8 = [&] { return static_cast<int8_t>(ByteAt(image, o++)); };
        Bmp388Calibration& c = s.Bmp388;
        c.NVM_PAR_T1 = u16();
        c.NVM_PAR_T2 = u16();
        c.NVM_PAR_T3 = s8();
        c.NVM_PAR_P1 = static_cast<int16_t>(u16());
        c.NVM_PAR_P2 = static_cast<int16_t>(u16());
        c.NVM_PAR_P3 = s8();
        c.NVM_PAR_P4 = s8();
        c.NVM_PAR_P5 = u16();
        c.NVM_PAR_P6 = u16();
        c.NVM_PAR_P7 = s8();
        c.NVM_PAR_P8 = s8();
        c.NVM_PAR_P9 = static_cast<int16_t>(u16());
        c.NVM_PAR_P10 = s8();
        c.NVM_PAR_P11 = s8();
        // The temperature decoding uses these prepared coefficients, not the raw ones, so they
        // have to be renewed with every calibration read.
        s.Bmp388Coeffs = Bmp388PrepareCoefficients(c);
        break;
    }
    }
}

} // namespace

int8_t DecodeHeaderTemperature(const FlightRecord& s) {
    const std::span<const uint8_t> image(s.Image);
    int8_t t = 0;
    switch (SensorFamilyOf(s.SerialNumber)) {
    case SensorFamily::BMP180:
        // Tenths of a degree, then whole degrees; the value wraps into 8 bits as the old tool's did.
        t = static_cast<int8_t>(Bmp180TemperatureTenths(s.Bmp180, readU16le(image, kTemperatureOffset)) / 10);
        break;
    case SensorFamily::BMP280:
        // One signed byte of whole degrees: 0xF6 gives -10.
        t = static_cast<int8_t>(ByteAt(image, kTemperatureOffset));
        break;
    case SensorFamily::BMP388: {
        // The image holds the raw temperature word; compensate it with the flight's own coefficients.
        const double c =
            Bmp388Compensate(s.Bmp388Coeffs, readU16le(image, kTemperatureOffset), 0).temperature;
        // The clamp comes before the cast because converting an out-of-range double to int8_t is
        // undefined; a non-finite result leaves 0.
        if (std::isfinite(c)) t = static_cast<int8_t>(std::trunc(std::clamp(c, -128.0, 127.0)));
        break;
    }
    }
    // Old sensors read warm inside the housing; positive temperatures are scaled down.
    if (t > 0) t = static_cast<int8_t>(std::trunc(t * 0.81));
    return t;
}

uint16_t CompetitorInImage(std::span<const uint8_t> image) {
    return readU16le(image, kCompetitorOffset); // 0 past the end
}

void DecodeFlightHeader(FlightRecord& s, const HeaderRules& rules, uint8_t modelCode) {
    std::span<uint8_t> image(s.Image);
    if (rules.calibrationFromImage) {
        s.CalibrationWord = CheckedCalibrationWord(readU16le(image, kCalibrationWordOffset));
    } else {
        // Here the record's own word wins and is written into the image, so the caller must have
        // set it beforehand.
        writeU16le(image, kCalibrationWordOffset, static_cast<uint16_t>(s.CalibrationWord));
    }
    s.CompetitorNumber = readU16le(image, kCompetitorOffset);
    s.SerialNumber = readU16le(image, kSerialOffset);

    ReadCalibration(s, image);
    s.HeaderTemperature = DecodeHeaderTemperature(s);
    s.FlightTemperature = static_cast<float>(s.HeaderTemperature);

    // Only the low four bits are the code: 0xA3 gives 3.
    s.SamplingCode = ByteAt(image, kSamplingOffset) & 0x0F;
    s.SamplingRate =
        SamplingRateForCode(s.SamplingCode, modelCode, rules.apply500to400, rules.rateOfUnknownCodes);
}

HeaderTexts DescribeHeader(const FlightRecord& s, const HeaderRules& rules, uint8_t modelCode,
                           Language languageIndex) {
    HeaderTexts texts;
    texts.competitor = std::to_string(s.CompetitorNumber);
    texts.serial = std::to_string(s.SerialNumber);
    texts.temperature = std::to_string(static_cast<int>(s.HeaderTemperature));
    // A nonzero serial in the rules chooses the sampling list instead of the flight's own; the
    // serial text above still shows the flight's.
    const uint32_t listSerial = rules.samplingListSerial != 0 ? rules.samplingListSerial : s.SerialNumber;
    texts.sampling = SamplingTextForCode(s.SamplingCode, listSerial, modelCode, languageIndex);
    return texts;
}

} // namespace alt
