#pragma once
// The program-wide flight state: one object, owned by the application and passed by reference.
#include <array>
#include <cstdint>
#include <vector>

#include "core/calibration.h"
#include "core/chart_model.h"
#include "core/fields.h"
#include "core/flight_context.h"

namespace alt {

inline constexpr int kReceiveBufferSize = 140000;
inline constexpr int kSeriesCapacity = 65000;
inline constexpr int32_t kSeriesEnd = 2147483647;     // follows the last charted altitude
inline constexpr int32_t kSeriesBuildEnd = 134217727; // marks the end while a series is being built

enum class SensorFamily { BMP180, BMP280, BMP388 };

struct ProgramState {
    ProgramState();

    int32_t LanguageIndex = 0; // 0 Polish, 1 English

    void* AdapterHandle = nullptr; // the open adapter; nullptr when closed
    std::array<uint8_t, 8> CommandBuffer{};
    std::vector<uint8_t> ReceiveBuffer; // kReceiveBufferSize bytes
    int32_t ReceiveCount = 0;
    int32_t ParsePosition = 0;

    uint32_t SerialNumber = 0;
    uint8_t StatusByte = 0;
    uint8_t FirmwareYear = 0;
    uint8_t FirmwareMinor = 0;
    uint8_t SamplingCode = 0;
    uint32_t SamplingRate = 0; // samples per 10 seconds
    uint32_t CalibrationWord = 0;
    int32_t ReceivedBytes = 0;
    int32_t DataWordCount = 0;
    int32_t CurrentImageLength = 0; // the length of the image last loaded from a file
    int8_t HeaderTemperature = 0;
    float FlightTemperature = 0.0f;
    float ReferencePressure = 0.0f;
    float FlightMaximum = 0.0f;
    float FlightMinimum = 0.0f;

    std::vector<int32_t> AltitudeSeries; // centimetres, kSeriesCapacity entries
    std::vector<int32_t> DeltaSeries;    // centimetres per sample
    int32_t SeriesLength = 0;

    Bmp180Calibration Bmp180;
    Bmp280Calibration Bmp280;
    Bmp388Calibration Bmp388;
    Bmp388Coefficients Bmp388Coeffs;
    // Results of the last Bmp388Compensate call.
    double Bmp388TemperatureTerm = 0.0;
    double Bmp388Pressure = 0.0;

    int32_t AltitudeFormula = 1; // 1: difference of standard-atmosphere altitudes, 0: pressure ratio

    TKontekstLotu MainFlight;
    TKontekstLotu CompareFlight;
    bool MainFiltered = false;
    bool CompareFiltered = false;

    // The comparison flight
    int32_t CompareByteCount = 0;
    std::vector<int32_t> CompareSeries; // centimetres, kSeriesCapacity entries

    ChartModel Chart;
    MainWindowFields Fields;

    uint8_t ModelCode() const { return StatusByte & 0x70; }
};

SensorFamily SensorFamilyOf(uint32_t serialNumber);
int HeaderSizeOf(uint32_t serialNumber); // 32 for BMP180, 34 otherwise

// Number of 16-bit sample words in an image of `length` bytes; negative when shorter than its header.
int32_t DataWordCountOf(int32_t length, uint32_t serialNumber);

// Sets StatusByte from the serial number and the two firmware bytes.
uint8_t DeriveStatusByte(uint32_t serial, uint8_t year, uint8_t minor);

// Samples per 10 seconds of a sampling code; `codes8to15` is 10 for a download, 1 for a file.
uint32_t SamplingRateForCode(uint8_t code, uint8_t modelCode, bool apply500to400 = true, uint32_t codes8to15 = 10);

} // namespace alt
