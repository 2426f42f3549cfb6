#include "link/download.h"

#include <algorithm>

#include "core/bytes.h"
#include "core/flight_series.h"
#include "core/header_decode.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "link/priority.h"

namespace alt::link {

namespace {

constexpr int kAnswerLength = 8;
constexpr int kMinimumStream = 32;
constexpr int kMinimumWords = 16;
constexpr uint32_t kNewHardwareSerial = 2000;
constexpr int kNewHardwareReads = 4080, kOldHardwareReads = 1020;
constexpr uint32_t kNewHardwareBlock = 64, kOldHardwareBlock = 32;
constexpr uint8_t kNewMeasurementBit = 0x80;
constexpr uint32_t kCalibrationLow = 9700, kCalibrationHigh = 10500, kCalibrationDefault = 10000;

// One query: 'e' and the letter, one read, true when exactly eight bytes came.
bool Request(Adapter& adapter, char letter) {
    ProgramState& state = adapter.State();
    state.ReceiveCount = 0;
    state.ParsePosition = 0;
    state.CommandBuffer[0] = 'e';
    state.CommandBuffer[1] = static_cast<uint8_t>(letter);
    adapter.WriteCommand();
    return adapter.AdapterRead() == kAnswerLength;
}

uint16_t AnswerWord(const ProgramState& state, int offset) {
    return readU16le(state.ReceiveBuffer, offset);
}

DownloadOutcome CommunicationFailure(Adapter& adapter) {
    ProgramState& state = adapter.State();
    adapter.UserPrompts().Message(Tr(text::CommError, state.LanguageIndex),
                                  Tr(text::CaptionProblem, state.LanguageIndex), Buttons::Ok);
    adapter.AdapterClose();
    state.Fields.E_PobDan.visible = false;
    adapter.UserPrompts().RepaintNow();
    return DownloadOutcome::CommunicationError;
}

} // namespace

std::string ProgressText(int32_t received, uint32_t expected) {
    const uint32_t percent =
        expected == 0 ? 0 : static_cast<uint32_t>(std::max(received, 0)) * 100u / expected;
    return "   " + std::to_string(percent) + " %";
}

bool EndMarkInLastTwelve(const uint8_t* bytes, int32_t count) {
    for (int pair = 0; pair < 6; ++pair) {
        const int32_t at = count - 2 - 2 * pair;
        if (at < 0) break;
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xFF) return true;
    }
    return false;
}

DownloadOutcome DownloadFlight(Adapter& adapter) {
    ProgramState& state = adapter.State();
    Prompts& prompts = adapter.UserPrompts();
    const int language = state.LanguageIndex;

    state.Fields.E_MaxGl.yellow = false;
    adapter.AdapterEnsureOpen();
    if (!adapter.IsOpen()) return DownloadOutcome::NoAdapter;

    state.Fields.E_PobDan.visible = true;
    prompts.RepaintNow();
    state.Fields.GroupB_AltCaption = Tr(text::AltimeterGroup, language);

    // Identity: serial number and whether the flight was read before.
    if (!Request(adapter, '4')) return CommunicationFailure(adapter);
    if ((state.ReceiveBuffer[7] & kNewMeasurementBit) == 0) {
        prompts.Message(Tr(text::NoNewMeasurement, language), Tr(text::CaptionProblem, language),
                        Buttons::Ok);
    }
    state.SerialNumber = AnswerWord(state, 2);
    const uint32_t identitySerial = state.SerialNumber;
    const bool newHardware = identitySerial >= kNewHardwareSerial;

    // Recording size (and on old devices the calibration word).
    uint32_t blockCount = 0;
    if (newHardware) {
        if (Request(adapter, 'B')) blockCount = AnswerWord(state, 2);
    } else {
        state.CalibrationWord = kCalibrationDefault;
        if (!Request(adapter, 'D')) return CommunicationFailure(adapter);
        state.CalibrationWord = AnswerWord(state, 2);
        if (state.CalibrationWord < kCalibrationLow || state.CalibrationWord > kCalibrationHigh)
            state.CalibrationWord = kCalibrationDefault;
        blockCount = AnswerWord(state, 4);
    }

    // Firmware bytes: the model.
    if (!Request(adapter, 'D')) return CommunicationFailure(adapter);
    state.FirmwareMinor = state.ReceiveBuffer[4];
    state.FirmwareYear = state.ReceiveBuffer[5];
    state.StatusByte = DeriveStatusByte(state.SerialNumber, state.FirmwareYear, state.FirmwareMinor);

    ChartModel& chart = state.Chart;
    chart.UndoZoom();
    for (int series : {1, 2, 4, 5})
        chart.Series(series).Clear();
    chart.left.minimum = 0;
    chart.left.automatic = false;
    chart.left.automaticMaximum = false;
    chart.left.automaticMinimum = true;
    chart.Invalidate();

    state.CommandBuffer[0] = 'e';
    state.CommandBuffer[1] = '1';
    state.ReceiveCount = 0;
    adapter.WriteCommand();
    state.Fields.E_MaxGl.text = "   ";
    state.Fields.EMinimum.text = "   ";

    const int readLimit = newHardware ? kNewHardwareReads : kOldHardwareReads;
    const uint32_t expected = blockCount * (newHardware ? kNewHardwareBlock : kOldHardwareBlock);
    {
        ScopedHighPriority priority;
        state.Fields.ECzekaj.visible = true;
        state.Fields.ECzekaj.text = ProgressText(0, expected);
        prompts.RepaintNow();
        for (int reads = 0; reads < readLimit; ++reads) {
            adapter.AdapterRead();
            const int32_t received = state.ReceiveCount;
            state.Fields.ECzekaj.text = ProgressText(received, expected);
            prompts.RepaintNow();
            if (received > 31 && EndMarkInLastTwelve(state.ReceiveBuffer.data(), received)) break;
            // A full receive buffer ends the stream as the end mark would.
            if (received >= kReceiveBufferSize) break;
        }
    }
    state.Fields.ECzekaj.visible = false;
    state.Fields.E_PobDan.visible = false;
    prompts.RepaintNow();
    const int32_t received = state.ReceiveCount;
    state.ReceivedBytes = received;
    if (received < kMinimumStream) return CommunicationFailure(adapter);

    writeU16le(state.ReceiveBuffer, 8, static_cast<uint16_t>(state.CalibrationWord));
    state.DataWordCount = DataWordCountOf(received, identitySerial);

    const HeaderTexts texts = DecodeFlightHeader(state, HeaderRules::Download());
    state.Fields.E_NrZawodnika.text = texts.competitor;
    state.Fields.E_NrSeryjny.text = texts.serial;
    state.Fields.E_TempGl.text = texts.temperature;
    state.Fields.E_TempGl.readOnly = false;
    state.Fields.E_probkGl.text = texts.sampling;

    if (state.DataWordCount < kMinimumWords) {
        state.DataWordCount = 0;
        prompts.Message(Tr(text::NoMeasurement, language), Tr(text::CaptionProblem, language), Buttons::Ok);
        return DownloadOutcome::NoMeasurement;
    }
    state.CurrentImageLength = received; // a save writes this flight with its own length
    state.MainFlight.Capture(state);
    BuildFlightSeries(state, state.DataWordCount);
    return DownloadOutcome::Flight;
}

} // namespace alt::link
