#pragma once
// The box for a computer that lists no FT201X adapter, and where it tells the user to find the udev
// rule that lets the plugdev group open the adapter: an installed program names the rule its package
// installed, a program run from its build tree the rule in the source tree. On Windows the box tells of
// FTDI's driver instead.
#include <string>

#include "core/notice.h"

namespace alt::link {

inline constexpr const char* kUdevRuleName = "70-altimetr-ft201x.rules";

struct UdevRule {
    std::string path;
    bool installed = false; // true: in place beside the program; false: still to be installed
};

// The rule as seen from a program in `programFolder`.
UdevRule FindUdevRule(const std::string& programFolder);

// The folder of the running program (empty when the system does not tell).
std::string RunningProgramFolder();

// "No adapter found", what to check, and the rule's path.
Notice NoAdapterNotice(const std::string& programFolder = RunningProgramFolder());

} // namespace alt::link
