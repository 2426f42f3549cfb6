#pragma once
// Keeps freed memory mapped: a flight's filter and series need tens of megabytes of short-lived
// buffers, and handing them back to the system after each press costs more in page faults than the
// arithmetic itself.
namespace alt {

void KeepLargeBuffersMapped();

} // namespace alt
