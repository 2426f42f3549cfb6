/*
 * Counts the processors in the thread's affinity mask on Linux, or the hardware threads elsewhere.
 */
#include "platform/processors.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace alt::platform {

std::size_t UsableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // Also reached when the affinity call fails; hardware_concurrency may answer 0 for unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace alt::platform
