#include "platform/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace alt::platform {

FileOutcome AppendToFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    // Without waiting for a reader should a FIFO be planted under the name (it is then refused).
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return errno == ELOOP ? FileOutcome::NotRegularFile : FileOutcome::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileOutcome::NotRegularFile;
    }
    const off_t before = st.st_size;
    // One write call, so that a reader never sees a line made of two writes.
    std::ptrdiff_t written = -1;
    do {
        written = calls.write(fd, data.data(), data.size());
    } while (written < 0 && errno == EINTR);
    bool done = written == static_cast<std::ptrdiff_t>(data.size()) && calls.fsync(fd) == 0;
    if (!done && ::ftruncate(fd, before) == 0) (void)::fsync(fd);
    if (::close(fd) != 0) done = false;
    return done ? FileOutcome::Done : FileOutcome::Failed;
}

} // namespace alt::platform
