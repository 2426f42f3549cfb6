#include "platform/memory_tuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace alt::platform {

void KeepLargeBuffersMapped() {
#if defined(__GLIBC__)
    // Large blocks come from the heap instead of fresh mappings, and the heap is not trimmed after
    // each command; the footprint stays that of the largest flight.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}

void PrefaultHeap(std::size_t bytes) {
#if defined(__GLIBC__) && defined(__linux__)
    // A block taken from the top of the heap and given back stays there (KeepLargeBuffersMapped), and the
    // buffers allocated next reuse its pages.
    void* block = std::malloc(bytes);
    if (block == nullptr) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(page - 1);
    if (to > from) {
        void* start = reinterpret_cast<void*>(from);
        const std::size_t length = to - from;
#if defined(MADV_HUGEPAGE)
        ::madvise(start, length, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
        if (::madvise(start, length, MADV_POPULATE_WRITE) != 0)
#endif
        {
            // Older kernels: touch one byte a page.
            for (std::uintptr_t at = from; at < to; at += page)
                *reinterpret_cast<volatile char*>(at) = 0;
        }
    }
    std::free(block);
#else
    (void)bytes;
#endif
}

} // namespace alt::platform
