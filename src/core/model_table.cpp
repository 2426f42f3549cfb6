/*
 * Works out which altimeter model a device is, hands out that model's description, and reads or
 * writes single settings in message bytes. ModelCodeFor turns serial number and firmware bytes
 * into a model code, trying the firmware rules in table order through Matches; ModelOf turns a
 * code back into an entry, with the base model as fallback. ReadSetting and WriteSetting then take
 * their place from InAnswer or InFrame, so byte or word width is decided by the table entry.
 */
#include "core/model_table.h"

#include "core/bytes.h"
#include "core/device_rules.h"

namespace alt {

namespace {

using F = SettingsField;

// The igniter percentage of the base model and of Brakkor: one byte, 0 switches it off.
const ModelSetting kIgniterPercent{
    .field = F::E_Wyzwalanie_Zapalnika, .answerOffset = 2, .zeroSwitchesOff = true};

// Built on the first call and kept until the program ends, so the spans and references handed out
// stay valid. Tellim has to stay first: ModelOf takes front() as its starting fallback.
const std::vector<ModelInfo>& Table() {
    static const std::vector<ModelInfo> table = {
        {.code = model::Tellim,
         .name = "Tellim",
         .title = "Setup Orvek Tellim",
         .settings = {kIgniterPercent}},
        {.code = model::HX,
         .name = "HX",
         .title = "Setup ALt. with Igniter",
         .recognisedBy = FirmwareRule{.oldHardwareOnly = true, .year = 25, .minorHigh = 12},
         .longListOnOldHardware = true,
         .fortyInListOnOldHardware = true,
         .recordsFortyForFifty = true,
         // The percentage travels in one byte of the answer but in a word of the frame.
         .settings = {{.field = F::E_Wyzwalanie_Zapalnika_HX,
                       .answerOffset = 2,
                       .frameWord = true,
                       .required = true,
                       .zeroSwitchesOff = true},
                      {.field = F::E_Poziom_Zapalnika_HX,
                       .answerOffset = 4,
                       .answerWord = true,
                       .frameWord = true,
                       .required = true,
                       .notBelowTriggerLevel = true}},
         .group = SettingsGroup::HX,
         .mainGroupTop = 151,
         .dialogHeight = 655,
         .virtualSettings = {.igniter = 80, .igniterLevel = 60}},
        {.code = model::Q2B,
         .name = "Q2B",
         .title = "Setup Altimeter Q2B",
         .recognisedBy = FirmwareRule{.oldHardwareOnly = true, .year = 21, .minorHigh = 200},
         .settings = {{.field = F::E_Wyzwalanie_Zapalnika_Q2B,
                       .answerOffset = 2,
                       .answerWord = true,
                       .frameWord = true,
                       .required = true},
                      {.field = F::E_Poziom_Zapalnika_Q2B,
                       .answerOffset = 4,
                       .answerWord = true,
                       .frameWord = true,
                       .required = true,
                       .notBelowTriggerLevel = true}},
         .group = SettingsGroup::Q2B,
         .mainGroupTop = 151,
         .dialogHeight = 655,
         .virtualSettings = {.igniter = 120, .igniterLevel = 50}},
        // The three-function firmware counts its minor from 201, on old and new hardware.
        {.code = model::Brakkor,
         .name = "Brakkor",
         .title = "Setup Orvek Brakkor",
         .recognisedBy = FirmwareRule{.minorLow = 201},
         .longListOnOldHardware = true,
         .settings = {kIgniterPercent},
         .group = SettingsGroup::Ovix,
         .mainGroupTop = 205,
         .dialogHeight = 707,
         .virtualSettings = {.dethermaliser = 120}},
    };
    return table;
}

// All conditions must hold, and both ends of the minor range count. For HX, year 25 with minor 12
// matches on old hardware, minor 13 does not.
bool Matches(const FirmwareRule& rule, uint32_t serial, uint8_t year, uint8_t minor) {
    if (rule.oldHardwareOnly && !IsOldHardware(serial)) return false;
    if (rule.year && *rule.year != year) return false;
    return minor >= rule.minorLow && minor <= rule.minorHigh;
}

} // namespace

ModelTable KnownModels() {
    return Table();
}

const ModelInfo& ModelOf(uint8_t code, ModelTable models) {
    // Covers a passed table that is empty or has no entry without a rule: the program's own base
    // model is returned then.
    const ModelInfo* base = &Table().front();
    for (const ModelInfo& entry : models) {
        // Bits outside the mask are ignored, so 0x35 finds Brakkor (0x30).
        if (entry.code == (code & kModelBits)) return entry;
        if (!entry.recognisedBy) base = &entry;
    }
    return *base;
}

// The first matching rule wins, so the order of entries matters where rules overlap. An old device
// with year 21 and minor 201 fails HX on the year and Q2B on the minor, then matches Brakkor.
uint8_t ModelCodeFor(uint32_t serial, uint8_t year, uint8_t minor, ModelTable models) {
    // Old devices with the firmware of 2013 (minor 255) or one from before 2018 carry no model.
    if (IsOldHardware(serial) && (minor == 255 || year < 18)) return ModelOf(0, models).code;
    for (const ModelInfo& entry : models)
        if (entry.recognisedBy && Matches(*entry.recognisedBy, serial, year, minor)) return entry.code;
    return ModelOf(0, models).code;
}

// A byte place beyond the end of a short answer reads as 0.
uint16_t ReadSetting(std::span<const uint8_t> bytes, SettingPlace place) {
    if (place.word) return readU16le(bytes, place.at);
    return place.at < bytes.size() ? bytes[place.at] : 0;
}

// A byte place beyond the end is left unwritten without any report. In one byte, 300 is stored as
// 44.
void WriteSetting(std::span<uint8_t> bytes, SettingPlace place, uint16_t value) {
    if (place.word)
        writeU16le(bytes, place.at, value);
    else if (place.at < bytes.size())
        bytes[place.at] = static_cast<uint8_t>(value);
}

} // namespace alt
