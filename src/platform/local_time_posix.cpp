#include "platform/local_time.h"

namespace alt::platform {

std::optional<std::tm> LocalTime(std::time_t moment) {
    // The reentrant form: a table reads its files on several threads.
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr) return std::nullopt;
    return local;
}

} // namespace alt::platform
