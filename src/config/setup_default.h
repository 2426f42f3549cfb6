#pragma once
// "Setup Default": puts the factory settings into the altimeter and zeroes it.
#include "link/adapter.h"
#include "link/exchange_observer.h"

namespace alt::config {

enum class [[nodiscard]] SetupDefaultOutcome {
    NotOpen,     // no altimeter answered; the connection's own failure was told
    SetupFailed, // the first or second frame was not acknowledged; the connection is closed
    ResetError,  // a later frame failed its test; the rest was still sent
    Done,
};

// The failures go to `observer`; the window shows its "OK" notice afterwards when every frame went out.
SetupDefaultOutcome SetupDefault(link::Adapter& adapter, link::ExchangeObserver& observer);

inline bool AllFramesSent(SetupDefaultOutcome outcome) {
    return outcome == SetupDefaultOutcome::ResetError || outcome == SetupDefaultOutcome::Done;
}

} // namespace alt::config
