/*
 * Joins a settings form to an altimeter scripted in memory, so reads and field edits can be tested
 * without hardware. Script fills the reply table by command letter and has to run before a read
 * that needs those replies. The form and the adapter share one identity, and the form's messages
 * pass through the observer into the recording prompts, where a test looks at them.
 */
#pragma once
// A device identity, recording prompts, a scripted altimeter behind the adapter, and a settings form.
#include <cstdint>
#include <vector>

#include "commands/prompts_observer.h"
#include "config/settings_form.h"
#include "config_prompts.h"
#include "core/device_rules.h"
#include "core/language.h"
#include "link/adapter.h"
#include "scripted_altimeter.h"

namespace alt::test {

// Words go low byte first: a trigger of 120 becomes 0x78, 0x00.
inline std::vector<uint8_t> Answer4(uint16_t competitor, uint16_t serial, int8_t temperature,
                                    uint16_t trigger, uint8_t samplingByte) {
    return {uint8_t(competitor),  uint8_t(competitor >> 8), uint8_t(serial),       uint8_t(serial >> 8),
            uint8_t(temperature), uint8_t(trigger),         uint8_t(trigger >> 8), samplingByte};
}
inline std::vector<uint8_t> AnswerB(uint8_t zeroing) {
    return {zeroing, 0, 0, 0, 0, 0, 0, 0};
}
inline std::vector<uint8_t> AnswerD(uint16_t dethermaliser, uint16_t staging, uint8_t minor, uint8_t year) {
    return {uint8_t(dethermaliser),
            uint8_t(dethermaliser >> 8),
            uint8_t(staging),
            uint8_t(staging >> 8),
            minor,
            year,
            0,
            0};
}
// The delay counts hundredths of a second: Script passes 3000 for 30 s.
inline std::vector<uint8_t> Answer6(uint16_t delay, uint16_t word23, uint16_t word45) {
    return {uint8_t(delay),
            uint8_t(delay >> 8),
            uint8_t(word23),
            uint8_t(word23 >> 8),
            uint8_t(word45),
            uint8_t(word45 >> 8),
            0,
            0};
}

struct DeviceBench {
    explicit DeviceBench(Language languageIndex = Language::English) : language(languageIndex) {}

    // A plain device: competitor 7, trigger word, sampling code 1, zeroing on, nothing on the timers,
    // delay 30 s, igniter values 100 and 120.
    void Script(uint16_t serial, uint8_t year, uint8_t minor, uint16_t trigger = 120) {
        device.answers['4'] = Answer4(7, serial, 20, trigger, 0x01);
        device.answers['B'] = AnswerB(1);
        device.answers['D'] = AnswerD(0, 0, minor, year);
        device.answers['6'] = Answer6(3000, 100, 120);
    }

    // Order matters here: members are built in the order declared, and the observer, adapter and
    // form take earlier ones as arguments.
    Language language;
    DeviceIdentity identity;
    ConfigPrompts prompts;
    commands::PromptsObserver observer{prompts, language};
    ScriptedAltimeter device;
    link::Adapter adapter{device, identity};
    config::SettingsForm form{identity, observer, language};
};

} // namespace alt::test
