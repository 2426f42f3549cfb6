#pragma once
// The virtual altimeter: its memory (recorded flight, identity, settings block, new-measurement flag)
// and its answer to every command frame. Time, faults and the port live in SimulatedPort.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/device_rules.h"

namespace alt::sim {

using Frame = std::array<uint8_t, 8>;

// The settings block as the four requests answer it; the write frames land here.
struct SettingsBlock {
    uint16_t competitor = 0;
    int8_t temperature = 21;   // whole degrees, display only
    uint16_t triggerWord = 30; // metres, or quarter metres on devices whose status byte is 0
    uint8_t samplingCode = 0;
    bool manualZeroing = true;
    uint16_t dethermaliser = 0; // seconds
    uint16_t staging = 0;       // tenths of a second
    uint16_t delay = 1500;      // hundredths of a second
    uint16_t igniterWord = 0;   // the model's setting at byte 2 of the '6' answer (Q2B time to fire,
                                // the others' igniter percentage)
    uint16_t igniterLevel = 0;  // the model's setting at byte 4 (Q2B and HX minimum firing level, m)
};

struct Identity {
    uint16_t serialNumber = 2345;
    uint8_t firmwareYear = 24;
    uint8_t firmwareMinor = 3;
};

class Altimeter {
  public:
    // `models`: the models its firmware bytes are told apart by.
    Altimeter(Identity identity, std::vector<uint8_t> flightStream, ModelTable models = KnownModels());

    // The answer to one frame; empty when the altimeter stays silent.
    std::vector<uint8_t> Answer(const Frame& frame);

    const ModelInfo& DeviceModel() const;
    bool OldHardware() const { return IsOldHardware(identity_.serialNumber); }

    SettingsBlock& Settings() { return settings_; }
    const SettingsBlock& Settings() const { return settings_; }
    void SetNewMeasurement(bool value) { newMeasurement_ = value; }

    // A flight flown: '1' sends `stream` from now on, and the identity answer tells a new measurement.
    void RecordFlight(std::vector<uint8_t> stream) {
        flightStream_ = std::move(stream);
        newMeasurement_ = true;
    }

    // What '1' sends: the flight image followed by its end mark.
    const std::vector<uint8_t>& FlightStream() const { return flightStream_; }
    // The recording size the size request reports; by default the stream in whole blocks.
    void SetBlockCountOverride(std::optional<uint16_t> blocks) { blockCountOverride_ = blocks; }
    uint16_t BlockCount() const;
    uint16_t CalibrationWord() const { return calibrationWord_; }
    void SetCalibrationWord(uint16_t word) { calibrationWord_ = word; }

    int ResetCount() const { return resets_; }

    // A fault of the altimeter's memory: the write frames with these letters are acknowledged as
    // usual but nothing of them is stored.
    void SetDroppedWrites(std::string letters) { droppedWrites_ = std::move(letters); }

  private:
    Frame Answer4() const;
    Frame AnswerB() const;
    Frame AnswerD(bool sizeForm) const;
    Frame Answer6() const;
    void Write(const Frame& frame);

    Identity identity_;
    ModelTable models_;
    std::vector<uint8_t> flightStream_;
    SettingsBlock settings_;
    bool newMeasurement_ = true;
    std::optional<uint16_t> blockCountOverride_;
    uint16_t calibrationWord_ = 10000;
    char lastLetter_ = 0;
    int resets_ = 0;
    std::string droppedWrites_;
};

} // namespace alt::sim
