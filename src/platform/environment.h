#pragma once
// The process's environment variables, set for the process and what it loads or starts after.
#include <string>

namespace alt::platform {

// False when the system refused it.
bool SetEnvironmentValue(const std::string& name, const std::string& value);

} // namespace alt::platform
