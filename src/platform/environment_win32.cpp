#include "platform/environment.h"

#include <cstdlib>

namespace alt::platform {

bool SetEnvironmentValue(const std::string& name, const std::string& value) {
    // An empty value would remove the variable: a single space reads as no name once trimmed.
    return ::_putenv_s(name.c_str(), value.empty() ? " " : value.c_str()) == 0;
}

} // namespace alt::platform
