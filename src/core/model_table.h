#pragma once
// The altimeter models, one entry each: everything that differs between them lives here, and the rest
// of the program asks this table instead of comparing model codes. A new model of a known family is one
// more entry (and its field rules and texts where its fields are new).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/settings_fields.h"

namespace alt {

// The model bits (StatusByte & 0x70) by name.
namespace model {
inline constexpr uint8_t Tellim = 0x00;
inline constexpr uint8_t HX = 0x10;
inline constexpr uint8_t Q2B = 0x20;
inline constexpr uint8_t Brakkor = 0x30;
} // namespace model
inline constexpr uint8_t kModelBits = 0x70;

// The firmware bytes that make a model. Old devices with the firmware of 2013 or one from before
// 2018 are no model but the base one, whatever these say.
struct FirmwareRule {
    bool oldHardwareOnly = false;
    std::optional<uint8_t> year = std::nullopt; // any year when empty
    uint8_t minorLow = 0, minorHigh = 255;
};

// One of the model's own settings as it travels: its byte in the '6' answer (the '7' frame carries it
// two bytes further on) and its width in each.
struct ModelSetting {
    SettingsField field;
    uint8_t answerOffset = 2;
    bool answerWord = false;
    bool frameWord = false;
    bool required = false;             // the dialog refuses to write it empty
    bool zeroSwitchesOff = false;      // 0 reads as an empty field
    bool notBelowTriggerLevel = false; // checked again when the trigger level is left
};

// Where a model's setting lies in the '6' answer or in the '7' frame, and how wide it is there.
struct SettingPlace {
    std::size_t at = 0;
    bool word = false;
};
inline SettingPlace InAnswer(const ModelSetting& setting) {
    return {setting.answerOffset, setting.answerWord};
}
inline SettingPlace InFrame(const ModelSetting& setting) {
    return {static_cast<std::size_t>(setting.answerOffset + 2), setting.frameWord};
}
uint16_t ReadSetting(std::span<const uint8_t> bytes, SettingPlace place);
void WriteSetting(std::span<uint8_t> bytes, SettingPlace place, uint16_t value); // a byte takes the low byte

// The dialog's group boxes that belong to models.
enum class SettingsGroup { None, Ovix, Q2B, HX };

struct ModelInfo {
    uint8_t code = 0;
    const char* name = "";  // as the settings file and the command line give it
    const char* title = ""; // the settings dialog's, the same in both languages
    // None: the base model, which every code without an entry falls back to.
    std::optional<FirmwareRule> recognisedBy = std::nullopt;
    // Sampling: the long list (50 and 30 per second first) on old hardware too; old hardware shows 40
    // per second in its first item; the rate code of 50 per second records 40.
    bool longListOnOldHardware = false;
    bool fortyInListOnOldHardware = false;
    bool recordsFortyForFifty = false;
    std::vector<ModelSetting> settings; // besides those of every model, in the order they are written
    SettingsGroup group = SettingsGroup::None;
    int mainGroupTop = 8; // where the dialog's main group starts below the model's group
    int dialogHeight = 510;
    // What the virtual altimeter of this model holds at first.
    struct VirtualSettings {
        uint16_t igniter = 0, igniterLevel = 0, dethermaliser = 0;
    } virtualSettings = {};
};

using ModelTable = std::span<const ModelInfo>;

// The models this program knows.
ModelTable KnownModels();

// The entry of a model code (only its model bits count); the base model for a code no entry has.
const ModelInfo& ModelOf(uint8_t code, ModelTable models = KnownModels());

// The model bits that a device's serial number and firmware bytes give.
uint8_t ModelCodeFor(uint32_t serial, uint8_t year, uint8_t minor, ModelTable models = KnownModels());

} // namespace alt
