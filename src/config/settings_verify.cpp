/*
 * Fetches the four settings answers, then converts the form's values again as WriteDeviceSettings
 * does and compares them with the answers as raw numbers. Comparing wire values avoids the
 * rounding and limits that the settings read applies for display. A conversion changed in the
 * write must change here too, or a good write is reported as differing.
 */
#include "config/settings_verify.h"

#include <algorithm>

#include "config/number_text.h"
#include "config/settings_changes.h"
#include "core/bytes.h"

namespace alt::config {

namespace {

// Empty text gives 0, matching what the write sends for an empty optional field. A negative number
// wraps, and the caller's mask cuts it to the width sent.
uint32_t Whole(const SettingsForm& form, Field field) {
    return static_cast<uint32_t>(ParseInteger(form.Text(field)).value_or(0));
}

uint16_t Word(const std::array<uint8_t, 8>& answer, std::size_t at) {
    return readU16le(std::span<const uint8_t>(answer), at);
}

} // namespace

std::optional<SettingsAnswers> ReadSettingsAnswers(link::Adapter& adapter) {
    SettingsAnswers answers;
    for (auto [letter, slot] : {std::pair{'4', &answers.identity},
                                {'B', &answers.zeroing},
                                {'D', &answers.timers},
                                {'6', &answers.delay}}) {
        if (adapter.Request(letter) != 8) return std::nullopt;
        // Copied at once because the next request overwrites the adapter's answer.
        std::copy_n(adapter.Answer().begin(), 8, slot->begin());
    }
    return answers;
}

std::vector<std::string> DifferingFields(const SettingsForm& form, const DeviceIdentity& device,
                                         const SettingsAnswers& a) {
    std::vector<std::string> differing;
    const auto check = [&](const char* name, uint32_t sent, uint32_t stored) {
        if (sent != stored) differing.emplace_back(name);
    };
    const auto name = [](Field field) { return FieldName(field); };

    // The values as the write converts them (the quarter metres of old devices included).
    const uint32_t trigger = Whole(form, Field::E_Poziom) * (device.StatusByte == 0 ? 4u : 1u);
    check(name(Field::E_Poziom), trigger & 0xFFFF, Word(a.identity, 5));
    // Answer offsets differ from frame offsets: this number is sent at byte 2 and comes back at
    // byte 0.
    check(name(Field::E_NrZaw), Whole(form, Field::E_NrZaw) & 0xFFFF, Word(a.identity, 0));
    // Only the low four bits are compared, the same part the settings read takes as the sampling
    // code.
    check(kSamplingListName,
          SamplingCodeForIndex(form.ComboBox_ImPomiarow.selected,
                               IsLongSamplingList(device.SerialNumber, device.Model())) &
              0x0F,
          a.identity[7] & 0x0F);
    check(kZeroingListName, static_cast<uint32_t>(form.ComboB_Zer.selected) & 1, a.zeroing[0] & 1);
    check(name(Field::E_Dether_Timer), Whole(form, Field::E_Dether_Timer) & 0xFFFF, Word(a.timers, 0));
    check(name(Field::E_Staging_Timer), ParseTenths(form.Text(Field::E_Staging_Timer)).value_or(0) & 0xFFFF,
          Word(a.timers, 2));
    // A delay of 180 is compared as 18000. A stored 18050 would display as 180 but counts as
    // different here.
    check(name(Field::E_CzasOp), (Whole(form, Field::E_CzasOp) * 100) & 0xFFFF, Word(a.delay, 0));
    // Devices whose status byte is 0 have no igniter: the settings read does not look at the byte.
    if (device.StatusByte != 0) {
        for (const ModelSetting& setting : device.Model().settings) {
            const SettingPlace place = InAnswer(setting);
            // The mask follows the width of the setting's place, so a one-byte setting is compared
            // by its low 8 bits only.
            check(name(setting.field), Whole(form, setting.field) & (place.word ? 0xFFFFu : 0xFFu),
                  ReadSetting(a.delay, place));
        }
    }
    return differing;
}

} // namespace alt::config
