#include "config/setup_default.h"

#include <initializer_list>

#include "core/texts.h"

namespace alt::config {

namespace {

// Sets the given leading bytes of the command buffer (the rest keep the previous frame's values),
// sends, waits and reads once; returns the number of bytes read.
int Exchange(link::Adapter& adapter, std::initializer_list<uint8_t> leading, int waitMs = 0) {
    ProgramState& state = adapter.State();
    state.ReceiveCount = 0;
    std::size_t i = 0;
    for (uint8_t b : leading)
        state.CommandBuffer[i++] = b;
    adapter.WriteCommand();
    if (waitMs > 0) adapter.UserPrompts().Sleep(waitMs);
    return adapter.AdapterRead();
}

void Show(link::Adapter& adapter, const TextPair& message, const TextPair& caption) {
    const int language = adapter.State().LanguageIndex;
    adapter.UserPrompts().Message(Tr(message, language), Tr(caption, language), Buttons::Ok);
}

} // namespace

SetupDefaultOutcome SetupDefault(link::Adapter& adapter) {
    ProgramState& state = adapter.State();
    const auto& answer = state.ReceiveBuffer;
    adapter.AdapterEnsureOpen();
    if (!adapter.IsOpen()) return SetupDefaultOutcome::NotOpen;

    // A write frame is acknowledged by two bytes, the second 0xA5. A shorter answer is not: its second
    // byte would be left over from an earlier answer.
    const auto acknowledged = [&](int count) { return count == 2 && answer[1] == 0xA5; };
    const auto setupFailed = [&] {
        Show(adapter, text::SetupFailed, text::CaptionSetup);
        adapter.AdapterClose();
        return SetupDefaultOutcome::SetupFailed;
    };

    // Competitor 0, trigger word 120, sampling code 1; then manual zeroing on.
    int count = Exchange(adapter, {'e', '5', 0x00, 0x00, 0x00, 0x78, 0x00, 0x01}, 20);
    if (count < 2 || answer[1] != 0xA5) return setupFailed();
    count = Exchange(adapter, {'e', 'C', 0x01});
    if (count < 2 || answer[1] != 0xA5) return setupFailed();

    // The zeroing, acknowledged by exactly 0xAA 0xAA; then delay 180 s with the igniter off, then
    // dethermaliser and staging off. A failure here is reported and the rest is still sent.
    bool failed = false;
    const auto resetError = [&] {
        Show(adapter, text::ResetError, text::CaptionProblem);
        failed = true;
    };
    state.FlightMaximum = 0.0f;
    count = Exchange(adapter, {'e', '2', '2', '3'}, 20);
    if (count != 2 || answer[0] != 0xAA || answer[1] != 0xAA) resetError();
    if (!acknowledged(Exchange(adapter, {'e', '7', 0x50, 0x46, 0x00}))) resetError();
    if (!acknowledged(Exchange(adapter, {'e', 'E', 0x00, 0x00, 0x00, 0x00}))) resetError();

    state.Fields.EUstawieniaOK.visible = true;
    adapter.UserPrompts().RepaintNow();
    adapter.UserPrompts().Sleep(1000);
    state.Fields.EUstawieniaOK.visible = false;
    adapter.UserPrompts().RepaintNow();
    return failed ? SetupDefaultOutcome::ResetError : SetupDefaultOutcome::Done;
}

} // namespace alt::config
