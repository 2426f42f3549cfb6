#include "platform/standard_streams.h"

namespace alt::platform {

void UseBinaryStandardStreams() {} // bytes pass unchanged already

} // namespace alt::platform
