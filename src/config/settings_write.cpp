#include "config/settings_write.h"

#include <span>
#include <vector>

#include "config/number_text.h"
#include "core/bytes.h"
#include "core/log.h"

namespace alt::config {

namespace {

constexpr uint8_t kAck = 0xA5;
constexpr uint8_t kZeroAck = 0xAA;

// Sends the frame with its parameter bytes as they stand and makes one read; true when exactly two
// bytes arrived.
bool SendFrame(link::Adapter& adapter, char letter, link::ExchangeObserver& observer, int waitMs = 0) {
    return adapter.Request(letter, {}, observer, waitMs) == 2;
}

// '5', 'C' and 'E': a two-byte answer without the acknowledgement is reported and the write goes on;
// a missing answer or one of another length is passed over.
void SendSettingsFrame(link::Adapter& adapter, char letter, SettingsForm& form,
                       link::ExchangeObserver& observer) {
    if (SendFrame(adapter, letter, observer) && adapter.Answer()[1] != kAck)
        form.Show(text::SetupFailed, text::CaptionSetup);
}

// Every field the write converts must hold a whole number before anything goes out.
// An optional field may be empty (written as 0).
bool AllWholeNumbers(SettingsForm& form, const ModelInfo& model) {
    std::vector<Field> fields = {Field::E_Poziom, Field::E_NrZaw, Field::E_CzasOp};
    if (!form.Text(Field::E_Dether_Timer).empty()) fields.push_back(Field::E_Dether_Timer);
    for (const ModelSetting& setting : model.settings)
        if (setting.required || !form.Text(setting.field).empty()) fields.push_back(setting.field);
    for (Field field : fields)
        if (!ParseInteger(form.Text(field))) return false;
    return true;
}

int32_t WholeNumber(const SettingsForm& form, Field field) {
    return ParseInteger(form.Text(field)).value_or(0);
}

} // namespace

bool ReadyToWrite(const link::Adapter& adapter, SettingsForm& form) {
    if (form.CheckEmptyFields()) return false;
    if (!adapter.IsOpen()) return false;
    if (!AllWholeNumbers(form, adapter.Device().Model())) {
        form.Show(text::NotAnInteger, text::CaptionProblem);
        return false;
    }
    if (!form.ComboBox_ImPomiarow.HasSelection()) {
        form.Show(text::NoSamplingSelected, text::CaptionProblem);
        return false;
    }
    if (!form.ComboB_Zer.HasSelection()) {
        form.Show(text::NoZeroingSelected, text::CaptionProblem);
        return false;
    }
    // A negative level or number counts as too large.
    if (static_cast<uint32_t>(WholeNumber(form, Field::E_Poziom)) > 200 ||
        static_cast<uint32_t>(WholeNumber(form, Field::E_NrZaw)) > 9999) {
        form.Show(text::TooLarge, text::CaptionProblem);
        return false;
    }
    return true;
}

WriteOutcome WriteDeviceSettings(link::Adapter& adapter, SettingsForm& form, link::ExchangeObserver& observer,
                                 bool announceDone) {
    const DeviceIdentity& device = adapter.Device();
    const std::span<uint8_t, 8> frame = adapter.Frame();
    const std::span<uint8_t> bytes(frame);
    const ModelInfo& model = device.Model();

    if (!ReadyToWrite(adapter, form)) {
        ALT_LOG(Config, Info) << "settings not written: a field is empty or invalid, or no connection";
        return WriteOutcome::Refused;
    }

    // Frame '5': competitor, trigger level, sampling code.
    uint32_t trigger = static_cast<uint32_t>(WholeNumber(form, Field::E_Poziom));
    if (device.StatusByte == 0) trigger *= 4; // old devices keep the level in quarter metres
    const uint32_t competitor = static_cast<uint32_t>(WholeNumber(form, Field::E_NrZaw));
    writeU16le(bytes, 2, static_cast<uint16_t>(competitor));
    writeU16le(bytes, 5, static_cast<uint16_t>(trigger));
    frame[7] = SamplingCodeForIndex(form.ComboBox_ImPomiarow.selected,
                                    IsLongSamplingList(device.SerialNumber, model));
    SendSettingsFrame(adapter, '5', form, observer);

    // Frame 'C': manual zeroing.
    frame[2] = static_cast<uint8_t>(form.ComboB_Zer.selected);
    SendSettingsFrame(adapter, 'C', form, observer);

    // Frame 'E': dethermaliser seconds, staging tenths.
    const int32_t dethermaliser =
        form.Text(Field::E_Dether_Timer).empty() ? 0 : WholeNumber(form, Field::E_Dether_Timer);
    writeU16le(bytes, 2, static_cast<uint16_t>(dethermaliser));
    const uint32_t staging = ParseTenths(form.Text(Field::E_Staging_Timer)).value_or(0);
    writeU16le(bytes, 4, static_cast<uint16_t>(staging));
    SendSettingsFrame(adapter, 'E', form, observer);

    // Frame '7': delay in hundredths and the model's igniter values.
    const int64_t delay = static_cast<int64_t>(WholeNumber(form, Field::E_CzasOp)) * 100;
    if (delay < 0 || delay > 60000) {
        form.Show(text::TooLarge, text::CaptionProblem);
        ALT_LOG(Config, Warning) << "settings write stopped: delay out of range";
        return WriteOutcome::Stopped;
    }
    writeU16le(bytes, 2, static_cast<uint16_t>(delay));
    // An empty optional field goes out as 0; the rest of the frame stays as it stands.
    for (const ModelSetting& setting : model.settings)
        WriteSetting(bytes, InFrame(setting), static_cast<uint16_t>(WholeNumber(form, setting.field)));
    // The altimeter stores the block before it answers.
    if (!SendFrame(adapter, '7', observer, 150) || adapter.Answer()[1] != kAck) {
        form.Show(text::SetupFailed, text::CaptionSetup);
        ALT_LOG(Config, Error) << "settings block not acknowledged";
        return WriteOutcome::WriteFailed;
    }

    // The zeroing frame.
    frame[2] = '2';
    frame[3] = '3';
    if (SendFrame(adapter, '2', observer) && adapter.Answer()[0] == kZeroAck &&
        adapter.Answer()[1] == kZeroAck) {
        if (announceDone) form.Show(text::SetupResetOk, text::CaptionSetup);
        ALT_LOG(Config, Info) << "settings written and acknowledged, serial " << device.SerialNumber;
        return WriteOutcome::Done;
    }
    form.Show(text::ResetError, text::CaptionProblem);
    ALT_LOG(Config, Error) << "zeroing after the settings write not acknowledged";
    adapter.AdapterClose();
    return WriteOutcome::ResetFailed;
}

} // namespace alt::config
