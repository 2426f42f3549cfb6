/*
 * Opens a regular file, or takes the process's standard input, and reads it with waiting reads.
 * The constructors leave their result in `opened_`, which starts as Failed and which Read checks
 * before touching the descriptor. Only a descriptor opened here is closed, so standard input
 * outlives the object.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace alt::platform {

InputFile::InputFile(StandardInput) : handle_(STDIN_FILENO), opened_(FileOutcome::Done) {}

InputFile::InputFile(const std::string& path) {
    // Checked before opening, so that no device is opened ...
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    if (!S_ISREG(info.st_mode)) {
        opened_ = FileOutcome::NotRegularFile;
        return;
    }
    // ... and again after, without waiting, in case the name was changed in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return;
    // Stored before the checks below, so that the destructor closes the descriptor even when they
    // refuse the file.
    handle_ = fd;
    owned_ = true;
    if (::fstat(fd, &info) != 0) return;
    if (!S_ISREG(info.st_mode)) {
        opened_ = FileOutcome::NotRegularFile;
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Non-blocking mode was needed for the open alone.
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<std::uint64_t>(info.st_size);
    opened_ = FileOutcome::Done;
}

InputFile::~InputFile() {
    if (owned_) ::close(static_cast<int>(handle_));
}

std::ptrdiff_t InputFile::Read(void* buffer, std::size_t size) {
    if (opened_ != FileOutcome::Done) return -1;
    const int fd = static_cast<int>(handle_);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) { // standard input left non-blocking by its writer
            pollfd ready{fd, POLLIN, 0};
            // Sleeps without a time limit until there is data or a hang-up, then reads again;
            // without it the loop would spin.
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return -1;
    }
}

} // namespace alt::platform
