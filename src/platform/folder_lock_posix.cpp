#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace alt::platform {

FolderLock::FolderLock(const std::string& folder, const std::string& lockName)
    : path_(folder.empty() || folder.back() == '/' ? folder + lockName : folder + "/" + lockName) {
    for (;;) {
        // Not following a link and not waiting for a FIFO's writer: a planted name only fails the lock.
        const int fd =
            ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) return;
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            return;
        }
        int locked = -1;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            ::close(fd);
            return;
        }
        // The holder before removed the file on leaving: a lock on that file locks nothing any more.
        struct stat named {};
        if (::lstat(path_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino) {
            handle_ = fd;
            held_ = true;
            return;
        }
        ::close(fd);
    }
}

FolderLock::~FolderLock() {
    if (!held_) return;
    // Removed while still held, so that the folder is left as it was; closing lets the lock go.
    ::unlink(path_.c_str());
    ::close(static_cast<int>(handle_));
}

} // namespace alt::platform
