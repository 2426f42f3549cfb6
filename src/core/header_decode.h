#pragma once
// Decoding the header of a flight image: one function for the download, the file load and the
// comparison load, whose differences are its parameters.
#include <cstdint>
#include <span>
#include <string>

#include "core/device_rules.h"
#include "core/language.h"

namespace alt {

struct FlightRecord;

struct HeaderRules {
    // Download: the calibration word from the altimeter's answer is written into bytes 8-9.
    // File loads: read from bytes 8-9 with the 9700..10500 rule.
    bool calibrationFromImage = false;
    // Rate of codes 8..15: 10 for a download, 1 for a file.
    uint32_t rateOfUnknownCodes = 10;
    // The HX model records 40 instead of 50 per second; a file carries no model, so files skip it.
    bool apply500to400 = true;
    // The sampling list the text is taken from: 0 = the flight's own serial number (download),
    // the first new-hardware serial = always the long form (files).
    uint32_t samplingListSerial = 0;

    static HeaderRules Download() { return {}; }
    static HeaderRules File() { return {true, 1, false, kFirstNewHardwareSerial}; }
};

// The competitor's number the image's header holds (0 when the image is too short to hold one).
uint16_t CompetitorInImage(std::span<const uint8_t> image);

// What the fields of the flight's group show.
struct HeaderTexts {
    std::string competitor;
    std::string serial;
    std::string temperature;
    std::string sampling;
};

// Decodes the header of the record's image into the record (competitor and serial number,
// calibration, header and flight temperature, sampling code and rate). `modelCode` is the model the
// altimeter last reported. Bytes past the image read as zero.
void DecodeFlightHeader(FlightRecord& record, const HeaderRules& rules, uint8_t modelCode);

// The texts of a decoded header in the given language.
HeaderTexts DescribeHeader(const FlightRecord& record, const HeaderRules& rules, uint8_t modelCode,
                           Language languageIndex);

// The header temperature of the image, by the family of record.SerialNumber and with the calibration
// already in the record: BMP180 from UT, BMP280 byte 5, BMP388 its raw temperature word compensated
// with the flight's own coefficients; then positive values times 0.81, truncated.
int8_t DecodeHeaderTemperature(const FlightRecord& record);

} // namespace alt
