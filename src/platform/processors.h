#pragma once
// How many processors this process may run on: its affinity (taskset, a job object), not the machine's
// count, so that a server pinned to four cores starts threads for four.
#include <cstddef>

namespace alt::platform {

// At least 1.
std::size_t UsableProcessors();

} // namespace alt::platform
