#include "platform/local_time.h"

namespace alt::platform {

std::optional<std::tm> LocalTime(std::time_t moment) {
    // The C library's checked form, safe on several threads.
    std::tm local{};
    if (::localtime_s(&local, &moment) != 0) return std::nullopt;
    return local;
}

} // namespace alt::platform
