#include "platform/write_all.h"

#include <cerrno>
#include <cstddef>

namespace alt::platform {

bool WriteAll(const WriteCalls& calls, int fd, std::span<const uint8_t> data) {
    const uint8_t* at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const std::ptrdiff_t written = calls.write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        // A full disc shows as an error or as a write that takes nothing.
        if (written <= 0) return false;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace alt::platform
