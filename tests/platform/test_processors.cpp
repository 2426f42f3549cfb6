// The processors a process may run on are its affinity's, not the machine's: a server pinned to four
// cores (taskset, as CI and the benchmarks pin it) starts threads for four.
#include "platform/processors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace alt::platform {
namespace {

// "0-3,8,10-11" → 7; nothing when the list cannot be read.
std::size_t CountOfList(const std::string& list) {
    std::size_t count = 0;
    std::stringstream parts(list);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const auto dash = part.find('-');
        const std::size_t first = std::stoul(part.substr(0, dash));
        const std::size_t last = dash == std::string::npos ? first : std::stoul(part.substr(dash + 1));
        count += last - first + 1;
    }
    return count;
}

TEST(Processors, TheAffinityIsWhatCounts) {
    EXPECT_GE(UsableProcessors(), 1u);
    // Linux says the affinity in the process's status; elsewhere the count is all there is to check
    // (under Wine that file is the Linux process's, which Windows' own count need not match).
#ifdef _WIN32
    GTEST_SKIP() << "the affinity is the system's own here";
#endif
    std::ifstream status("/proc/self/status");
    if (!status) GTEST_SKIP() << "no /proc/self/status here";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Cpus_allowed_list:", 0) == 0) {
            const std::string list = line.substr(line.find_first_not_of(" \t", 18));
            EXPECT_EQ(UsableProcessors(), CountOfList(list)) << list;
            return;
        }
    GTEST_SKIP() << "the status names no allowed processors";
}

} // namespace
} // namespace alt::platform
