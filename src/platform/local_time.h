#pragma once
// The wall-clock calendar of a moment in the time zone of the process.
#include <ctime>
#include <optional>

namespace alt::platform {

// Nothing when the system cannot tell it (a moment out of its range).
std::optional<std::tm> LocalTime(std::time_t moment);

} // namespace alt::platform
