#pragma once
// "Setup Default": puts the factory settings into the altimeter and zeroes it.
#include "link/adapter.h"

namespace alt::config {

enum class SetupDefaultOutcome {
    NotOpen,     // no altimeter answered; the connection's own failure box was shown
    SetupFailed, // the first or second frame was not acknowledged; the connection is closed
    ResetError,  // a later frame failed its test; the rest was still sent
    Done,
};

SetupDefaultOutcome SetupDefault(link::Adapter& adapter);

} // namespace alt::config
