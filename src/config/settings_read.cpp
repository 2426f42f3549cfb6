#include "config/settings_read.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "config/number_text.h"
#include "core/bytes.h"
#include "core/language.h"
#include "core/log.h"

namespace alt::config {

namespace {

constexpr uint8_t kNewMeasurementBit = 0x80; // in the identity answer's last byte

// One settings request over whatever the last frame left in bytes 2..7; true with an 8-byte answer.
bool Request(link::Adapter& adapter, char letter) {
    return adapter.Request(letter) == 8;
}

link::Outcome RequestFailed(const link::Adapter& adapter, char letter) {
    ALT_LOG(Config, Warning) << "settings request '" << letter << "' not answered in full";
    return link::Outcome::Of(adapter.LastAnswerFault(), std::string("settings '") + letter + "'");
}

std::string EmptyIfZero(unsigned value) {
    return value == 0 ? std::string() : std::to_string(value);
}

} // namespace

void FormatFirmwareVersion(const DeviceIdentity& device, SettingsForm& form) {
    const unsigned year = device.FirmwareYear;
    const unsigned minor = device.FirmwareMinor;
    if (minor == 255) form.SetText(Field::Edit_Wersja, "V 2013.12");
    if (year > 15 && year < 30) {
        const std::string prefix = "V " + std::to_string(2000 + year) + ".";
        if (minor < 13)
            form.SetText(Field::Edit_Wersja, prefix + std::to_string(minor));
        else if (minor > 200) // the three-function firmware counts its minor from 201
            form.SetText(Field::Edit_Wersja, prefix + std::to_string((minor + 56) % 256) + " Ovix");
    }
}

link::Outcome ReadDeviceSettings(link::Adapter& adapter, SettingsForm& form) {
    DeviceIdentity& device = adapter.Device();
    const std::span<const uint8_t> answer = adapter.Answer().first(8);
    const Language language = form.LanguageIndex();
    form.asRead.reset();
    form.readReplacements.clear();
    const FieldsNamedInProblems named(form);
    // What the answers gave each field, to find afterwards what the rules replaced.
    std::array<std::optional<std::string>, kFieldCount> received;
    const auto put = [&](Field field, std::string text, std::optional<std::string> given = std::nullopt) {
        received[static_cast<std::size_t>(field)] = given ? *given : text;
        form.SetText(field, std::move(text));
    };

    if (!Request(adapter, '4')) return RequestFailed(adapter, '4');
    device.SerialNumber = readU16le(answer, 2);
    form.newMeasurementAtRead = (answer[7] & kNewMeasurementBit) != 0;
    form.SetText(Field::E_NrSer, std::to_string(device.SerialNumber));
    FillSamplingList(form.ComboBox_ImPomiarow, form.ComboB_Zer, device.SerialNumber, device.Model(),
                     language);
    int temperature = static_cast<int8_t>(answer[4]);
    // Old hardware: positive readings are scaled by 0.81 to whole degrees.
    if (IsOldHardware(device.SerialNumber) && temperature > 0)
        temperature = static_cast<int>(temperature * 0.81);
    form.SetText(Field::E_Kal_Temp, std::to_string(temperature));
    put(Field::E_NrZaw, std::to_string(readU16le(answer, 0)));
    unsigned trigger = readU16le(answer, 5);
    const uint8_t samplingCode = answer[7] & 0x0F;

    if (!Request(adapter, 'B')) return RequestFailed(adapter, 'B');
    form.ComboB_Zer.selected = answer[0] & 1;

    if (!Request(adapter, 'D')) return RequestFailed(adapter, 'D');
    // The timers are cut to their limits as they are read; a cut value counts as replaced.
    const unsigned dethermaliser = readU16le(answer, 0);
    put(Field::E_Dether_Timer, EmptyIfZero(std::min<unsigned>(dethermaliser, 500)),
        EmptyIfZero(dethermaliser));
    const unsigned stagingWord = readU16le(answer, 2);
    const auto tenths = [&](unsigned value) {
        return value == 0 ? std::string() : FormatTenths(value, form.decimalSeparator);
    };
    put(Field::E_Staging_Timer, tenths(std::min<unsigned>(stagingWord, 100)), tenths(stagingWord));
    device.SetFirmware(device.SerialNumber, answer[5], answer[4]);
    // Devices with the whole status byte 0 keep the trigger level in quarter metres.
    if (device.StatusByte == 0) trigger /= 4;
    put(Field::E_Poziom, std::to_string(trigger));

    if (!Request(adapter, '6')) return RequestFailed(adapter, '6');
    put(Field::E_CzasOp, std::to_string(readU16le(answer, 0) / 100));
    // Devices whose status byte is 0 have no igniter: their answer's igniter byte means nothing.
    if (device.StatusByte != 0) {
        for (const ModelSetting& setting : device.Model().settings) {
            const unsigned value = ReadSetting(answer, InAnswer(setting));
            put(setting.field, setting.zeroSwitchesOff ? EmptyIfZero(value) : std::to_string(value));
        }
    }

    FormatFirmwareVersion(device, form);

    // The list was filled for the model of the previous read; a new model may need the other form of
    // the list, and the device's rate must not be lost because the old form was shorter.
    const bool longForm = IsLongSamplingList(device.SerialNumber, device.Model());
    if (form.ComboBox_ImPomiarow.items.size() != (longForm ? 8u : 6u)) {
        const int zeroing = form.ComboB_Zer.selected;
        FillSamplingList(form.ComboBox_ImPomiarow, form.ComboB_Zer, device.SerialNumber, device.Model(),
                         language);
        form.ComboB_Zer.selected = zeroing;
    }
    const int index = SamplingIndexForCode(samplingCode, longForm);
    form.ComboBox_ImPomiarow.selected =
        index >= 0 && index < static_cast<int>(form.ComboBox_ImPomiarow.items.size()) ? index : -1;

    for (std::size_t i = 0; i < received.size(); ++i) {
        const Field field = static_cast<Field>(i);
        if (received[i] && *received[i] != form.Text(field))
            form.readReplacements.push_back({field, *received[i], form.Text(field)});
    }
    form.asRead = form.Values();
    ALT_LOG(Config, Info) << "settings read: serial " << device.SerialNumber << ", " << device.Model().title
                          << ", firmware " << form.Text(Field::Edit_Wersja);
    if (!form.readReplacements.empty()) {
        ALT_LOG(Config, Warning) << form.readReplacements.size()
                                 << " value(s) read out of range and replaced";
    }
    return link::Outcome::Success();
}

link::Outcome PrepareSettingsDialog(link::Adapter& adapter, SettingsForm& form) {
    link::Outcome outcome = adapter.AdapterEnsureOpen();
    if (outcome.Ok()) outcome = ReadDeviceSettings(adapter, form);
    if (!outcome.Ok()) {
        adapter.AdapterClose();
        return outcome;
    }
    form.title = adapter.Device().Model().title;
    return outcome;
}

} // namespace alt::config
