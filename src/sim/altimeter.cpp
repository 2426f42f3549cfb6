/*
 * Answers eight-byte command frames from an in-memory settings block, identity and recorded
 * stream. Answer picks the reply by the frame's second byte: requests are packed by the Answer4,
 * AnswerB, AnswerD and Answer6 helpers, and write frames go through Write into the block that
 * later requests read back. Replies also depend on earlier frames, through the last letter seen
 * and the new-measurement flag, so the order of calls matters.
 */
#include "sim/altimeter.h"

#include "core/device_rules.h"

namespace alt::sim {

namespace {
constexpr uint8_t kAcknowledge = 0xA5;
constexpr uint8_t kZeroed = 0xAA;
constexpr uint8_t kNewMeasurementBit = 0x80;

// Low byte first: 0x1234 is stored as 0x34, 0x12.
void Put16(Frame& f, int at, uint16_t v) {
    f[static_cast<std::size_t>(at)] = static_cast<uint8_t>(v & 0xFF);
    f[static_cast<std::size_t>(at + 1)] = static_cast<uint8_t>(v >> 8);
}
uint16_t Get16(const Frame& f, int at) {
    return static_cast<uint16_t>(f[static_cast<std::size_t>(at)] |
                                 (f[static_cast<std::size_t>(at + 1)] << 8));
}

// The block's word that holds a model's setting, by where the setting lies in the answer (byte 2 or 4).
uint16_t SettingsBlock::*ModelWord(const ModelSetting& setting) {
    // A member pointer, so that Answer6 reads and Write stores through the same choice.
    return setting.answerOffset == 2 ? &SettingsBlock::igniterWord : &SettingsBlock::igniterLevel;
}
} // namespace

Altimeter::Altimeter(Identity identity, std::vector<uint8_t> flightStream, ModelTable models)
    : identity_(identity), models_(models), flightStream_(std::move(flightStream)) {}

const ModelInfo& Altimeter::DeviceModel() const {
    const Identity& id = identity_;
    return ModelOf(DeriveStatusByte(id.serialNumber, id.firmwareYear, id.firmwareMinor, models_), models_);
}

uint16_t Altimeter::BlockCount() const {
    if (blockCountOverride_) return *blockCountOverride_;
    const std::size_t block = OldHardware() ? 32 : 64;
    // Rounds up, so a part-filled block counts: 130 bytes in blocks of 64 give (130 + 63) / 64 =
    // 3.
    const std::size_t blocks = (flightStream_.size() + block - 1) / block;
    return static_cast<uint16_t>(blocks > 0xFFFF ? 0xFFFF : blocks);
}

Frame Altimeter::Answer4() const {
    Frame a{};
    Put16(a, 0, settings_.competitor);
    Put16(a, 2, identity_.serialNumber);
    a[4] = static_cast<uint8_t>(settings_.temperature);
    Put16(a, 5, settings_.triggerWord);
    // The sampling code shares its byte with the flag: code 3 with a new measurement gives 0x83.
    a[7] = static_cast<uint8_t>((settings_.samplingCode & 0x0F) | (newMeasurement_ ? kNewMeasurementBit : 0));
    return a;
}

Frame Altimeter::AnswerB() const {
    Frame a{};
    a[0] = settings_.manualZeroing ? 1 : 0;
    // Old hardware reports zero here; its block count goes out in the size form of 'D'.
    Put16(a, 2, OldHardware() ? 0 : BlockCount());
    return a;
}

// Old devices answer the 'D' that directly follows an identity request with the calibration word
// and the recording size; every other 'D' carries the timers and the firmware bytes.
Frame Altimeter::AnswerD(bool sizeForm) const {
    Frame a{};
    if (sizeForm) {
        Put16(a, 2, calibrationWord_);
        Put16(a, 4, BlockCount());
        return a;
    }
    Put16(a, 0, settings_.dethermaliser);
    Put16(a, 2, settings_.staging);
    a[4] = identity_.firmwareMinor;
    a[5] = identity_.firmwareYear;
    return a;
}

Frame Altimeter::Answer6() const {
    Frame a{};
    Put16(a, 0, settings_.delay);
    for (const ModelSetting& setting : DeviceModel().settings)
        WriteSetting(a, InAnswer(setting), settings_.*ModelWord(setting));
    return a;
}

// Values start at byte 2, after the 'e' and the letter, whereas answers start at byte 0.
// Temperature and the new-measurement flag are left alone.
void Altimeter::Write(const Frame& f) {
    switch (f[1]) {
    case '5':
        settings_.competitor = Get16(f, 2);
        settings_.triggerWord = Get16(f, 5);
        settings_.samplingCode = f[7] & 0x0F;
        break;
    case 'C':
        settings_.manualZeroing = (f[2] & 1) != 0;
        break;
    case 'E':
        settings_.dethermaliser = Get16(f, 2);
        settings_.staging = Get16(f, 4);
        break;
    case '7':
        settings_.delay = Get16(f, 2);
        for (const ModelSetting& setting : DeviceModel().settings)
            settings_.*ModelWord(setting) = ReadSetting(f, InFrame(setting));
        break;
    default:
        break;
    }
}

std::vector<uint8_t> Altimeter::Answer(const Frame& frame) {
    // Saved before it is overwritten, because 'D' needs the letter before it. Ignored frames count
    // too: one between '4' and 'D' brings back the timer form.
    const char previous = lastLetter_;
    lastLetter_ = static_cast<char>(frame[1]);
    if (frame[0] != 'e') return {};
    auto asVector = [](const Frame& f) { return std::vector<uint8_t>(f.begin(), f.end()); };
    switch (frame[1]) {
    case 'T':
        return {0x5A, kAcknowledge};
    case '4':
        return asVector(Answer4());
    case 'B':
        return asVector(AnswerB());
    case 'D':
        return asVector(AnswerD(OldHardware() && previous == '4'));
    case '6':
        return asVector(Answer6());
    case '1':
        newMeasurement_ = false;
        return flightStream_;
    case '2':
        // A reset needs the full "e223"; anything else gets silence and changes nothing.
        if (frame[2] != '2' || frame[3] != '3') return {};
        ++resets_;
        newMeasurement_ = false;
        return {kZeroed, kZeroed};
    case '5':
    case 'C':
    case 'E':
    case '7':
        // A dropped write is still acknowledged, so only reading the settings back reveals it.
        if (droppedWrites_.find(static_cast<char>(frame[1])) == std::string::npos) Write(frame);
        return {0x00, kAcknowledge};
    default:
        return {};
    }
}

} // namespace alt::sim
