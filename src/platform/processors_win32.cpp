/*
 * Counts the set bits of the process's affinity mask, so a mask of 0xF gives 4.
 */
#include "platform/processors.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

namespace alt::platform {

std::size_t UsableProcessors() {
    DWORD_PTR process = 0, system = 0;
    // Windows reports a zero mask for a process with threads in several processor groups.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(process)));
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace alt::platform
