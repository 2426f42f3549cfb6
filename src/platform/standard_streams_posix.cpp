#include "platform/standard_streams.h"

#include <unistd.h>

namespace alt::platform {

void UseBinaryStandardStreams() {} // bytes pass unchanged already

bool IsTerminal(StandardStream stream) {
    return ::isatty(stream == StandardStream::Input ? STDIN_FILENO : STDERR_FILENO) == 1;
}

} // namespace alt::platform
