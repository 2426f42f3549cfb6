#pragma once
// The virtual altimeter keeps the link's notion of time (core/clock.h), so one virtual clock drives
// both the simulated wire and the link's time limits in a test.
#include "core/clock.h"

namespace alt::sim {

using alt::Clock;
using alt::SteadyClock;
using alt::VirtualClock;

} // namespace alt::sim
