#include "core/memory_tuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace alt {

void KeepLargeBuffersMapped() {
#if defined(__GLIBC__)
    // Large blocks come from the heap instead of fresh mappings, and the heap is not trimmed after
    // each command; the footprint stays that of the largest flight.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

} // namespace alt
