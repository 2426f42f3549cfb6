/*
 * Sets a variable through setenv, replacing any value already there.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace alt::platform {

bool SetEnvironmentValue(const std::string& name, const std::string& value) {
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

} // namespace alt::platform
