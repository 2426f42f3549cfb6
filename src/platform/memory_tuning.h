#pragma once
// Keeps freed memory mapped: a flight's filter and series need tens of megabytes of short-lived
// buffers, and handing them back to the system after each press costs more in page faults than the
// arithmetic itself.
#include <cstddef>

namespace alt::platform {

void KeepLargeBuffersMapped();

// Makes the next `bytes` of the heap resident at once (in huge pages where the system offers them), so
// that a command that is about to work on one long flight does not take its buffers' pages one fault at
// a time. Call after KeepLargeBuffersMapped, which keeps them in the heap; a refusal changes nothing.
void PrefaultHeap(std::size_t bytes);

} // namespace alt::platform
