#pragma once
// The virtual altimeter on the far end of a serial device (a pseudo-terminal's master side): reads
// 8-byte frames from the descriptor and writes the answers back, until asked to stop.
#include <atomic>

#include "sim/altimeter.h"

namespace alt::sim {

// Runs on the calling thread until `stop` is set or the descriptor fails.
void ServeSerialPeer(Altimeter& altimeter, int fd, const std::atomic<bool>& stop);

} // namespace alt::sim
