/*
 * Reads and waits on the monotonic steady clock, so deadlines must be NowMicros values plus an
 * offset.
 */
#include "core/clock.h"

#include <chrono>
#include <thread>

namespace alt {

int64_t SteadyClock::NowMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyClock::WaitUntil(int64_t micros) {
    const int64_t now = NowMicros();
    if (micros > now) std::this_thread::sleep_for(std::chrono::microseconds(micros - now));
}

// Being const, the shared clock can be read but not waited on.
const Clock& MachineClock() {
    static const SteadyClock clock; // no state: reading it is all anyone does
    return clock;
}

} // namespace alt
