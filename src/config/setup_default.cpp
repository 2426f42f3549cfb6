#include "config/setup_default.h"

namespace alt::config {

namespace {

constexpr uint8_t kAck = 0xA5;
constexpr uint8_t kZeroAck = 0xAA;

} // namespace

SetupDefaultResult SetupDefault(link::Adapter& adapter, link::ExchangeObserver& observer) {
    SetupDefaultResult result;
    const auto answer = adapter.Answer();
    result.outcome = adapter.AdapterEnsureOpen();
    if (!result.outcome.Ok()) return result;

    // A write frame is acknowledged by two bytes, the second 0xA5. A shorter answer is not: its second
    // byte would be left over from an earlier answer.
    const auto acknowledged = [&](int count) { return count == 2 && answer[1] == kAck; };
    const auto setupFailed = [&](const char* step) {
        result.outcome = link::Outcome::Of(adapter.LastAnswerFault(), step);
        adapter.AdapterClose();
        return result;
    };

    // Competitor 0, trigger word 120, sampling code 1; then manual zeroing on.
    int count = adapter.Request('5', {0x00, 0x00, 0x00, 0x78, 0x00, 0x01}, observer, 20);
    if (count < 2 || answer[1] != kAck) return setupFailed("settings '5'");
    count = adapter.Request('C', {0x01});
    if (count < 2 || answer[1] != kAck) return setupFailed("zeroing switch 'C'");

    // The zeroing, acknowledged by exactly 0xAA 0xAA; then delay 180 s with the igniter off, then
    // dethermaliser and staging off. A failure here is counted and the rest is still sent.
    result.allFramesSent = true;
    const auto laterFailed = [&](const char* step) {
        result.outcome = link::Outcome::Of(adapter.LastAnswerFault(), step);
        ++result.failedLaterFrames;
    };
    count = adapter.Request('2', {'2', '3'}, observer, 20);
    if (count != 2 || answer[0] != kZeroAck || answer[1] != kZeroAck) laterFailed("zeroing '2'");
    if (!acknowledged(adapter.Request('7', {0x50, 0x46, 0x00}))) laterFailed("delay '7'");
    if (!acknowledged(adapter.Request('E', {0x00, 0x00, 0x00, 0x00}))) laterFailed("timers 'E'");
    return result;
}

} // namespace alt::config
