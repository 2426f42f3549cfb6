// The benchmarks run with the allocator set up as both programs set it at start.
#include "platform/memory_tuning.h"

namespace {
const bool kTuned = (alt::platform::KeepLargeBuffersMapped(), true);
}
