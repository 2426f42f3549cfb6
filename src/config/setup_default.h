#pragma once
// "Setup Default": puts the factory settings into the altimeter and zeroes it.
#include "link/adapter.h"
#include "link/exchange_observer.h"

namespace alt::config {

struct [[nodiscard]] SetupDefaultResult {
    // Ok when every frame was acknowledged. Otherwise the connection's failure (phase Connect), the
    // first or second frame's (nothing more sent, connection closed), or the last failing later one's.
    link::Outcome outcome;
    // Past the first two frames the rest is sent even when one of them fails its test.
    bool allFramesSent = false;
    int failedLaterFrames = 0; // the zeroing, the delay and the timers that were not acknowledged

    bool Done() const { return outcome.Ok(); }
};

// `observer` makes the pauses the altimeter needs; nothing is told.
SetupDefaultResult SetupDefault(link::Adapter& adapter, link::ExchangeObserver& observer);

} // namespace alt::config
