/*
 * Plays the altimeter on a file descriptor by gathering single bytes into a frame, passing each
 * full frame to the altimeter and sending its answer before reading on.
 */
#include "sim/serial_peer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace alt::sim {

namespace {
// Also returns true when `stop` ends it with bytes unsent; false means a write error other than
// EAGAIN or EINTR. The 20 ms poll bounds how long a set `stop` goes unnoticed while the descriptor
// is full.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes, const std::atomic<bool>& stop) {
    std::size_t done = 0;
    while (done < bytes.size() && !stop) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, 20);
    }
    return true;
}
} // namespace

void ServeSerialPeer(Altimeter& altimeter, int fd, const std::atomic<bool>& stop) {
    Frame frame{};
    std::size_t filled = 0;
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 20);
        if (ready <= 0 || !(p.revents & POLLIN)) continue;
        uint8_t byte = 0;
        const ssize_t n = ::read(fd, &byte, 1);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            ::usleep(1000); // EIO while the other side is not open yet
            continue;
        }
        frame[filled++] = byte;
        if (filled < frame.size()) continue;
        filled = 0;
        if (!WriteAll(fd, altimeter.Answer(frame), stop)) return;
    }
}

} // namespace alt::sim
