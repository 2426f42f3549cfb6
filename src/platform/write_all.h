#pragma once
// Writing a whole buffer through the injectable write call, shared by the systems' file writers.
#include <cstdint>
#include <span>

#include "platform/file_writes.h"

namespace alt::platform {

// True when every byte went out; an interrupted write is tried again, and a full disc (an error or a
// write that takes nothing) is false.
bool WriteAll(const WriteCalls& calls, int fd, std::span<const uint8_t> data);

} // namespace alt::platform
