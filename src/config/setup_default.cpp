#include "config/setup_default.h"

#include "core/notice.h"

namespace alt::config {

namespace {

constexpr uint8_t kAck = 0xA5;
constexpr uint8_t kZeroAck = 0xAA;

} // namespace

SetupDefaultOutcome SetupDefault(link::Adapter& adapter, link::ExchangeObserver& observer) {
    const auto answer = adapter.Answer();
    adapter.AdapterEnsureOpen(observer);
    if (!adapter.IsOpen()) return SetupDefaultOutcome::NotOpen;

    // A write frame is acknowledged by two bytes, the second 0xA5. A shorter answer is not: its second
    // byte would be left over from an earlier answer.
    const auto acknowledged = [&](int count) { return count == 2 && answer[1] == kAck; };
    const auto setupFailed = [&] {
        observer.Notify(Notice::Message(text::SetupFailed, text::CaptionSetup));
        adapter.AdapterClose();
        return SetupDefaultOutcome::SetupFailed;
    };

    // Competitor 0, trigger word 120, sampling code 1; then manual zeroing on.
    int count = adapter.Request('5', {0x00, 0x00, 0x00, 0x78, 0x00, 0x01}, observer, 20);
    if (count < 2 || answer[1] != kAck) return setupFailed();
    count = adapter.Request('C', {0x01});
    if (count < 2 || answer[1] != kAck) return setupFailed();

    // The zeroing, acknowledged by exactly 0xAA 0xAA; then delay 180 s with the igniter off, then
    // dethermaliser and staging off. A failure here is reported and the rest is still sent.
    bool failed = false;
    const auto resetError = [&] {
        observer.Notify(Notice::Message(text::ResetError, text::CaptionProblem));
        failed = true;
    };
    count = adapter.Request('2', {'2', '3'}, observer, 20);
    if (count != 2 || answer[0] != kZeroAck || answer[1] != kZeroAck) resetError();
    if (!acknowledged(adapter.Request('7', {0x50, 0x46, 0x00}))) resetError();
    if (!acknowledged(adapter.Request('E', {0x00, 0x00, 0x00, 0x00}))) resetError();
    return failed ? SetupDefaultOutcome::ResetError : SetupDefaultOutcome::Done;
}

} // namespace alt::config
