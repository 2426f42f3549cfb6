#include "platform/folder_watch.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#ifdef __linux__
#include <sys/inotify.h>
#include <sys/vfs.h>
#endif

namespace alt::platform {

#ifdef __linux__
namespace {

// File systems whose files others change without this kernel knowing: a change made on another
// computer (or behind a user-space driver) is never told.
bool ChangesMadeElsewhere(const std::string& folder) {
    struct statfs about {};
    if (::statfs(folder.c_str(), &about) != 0) return true;
    switch (static_cast<unsigned long>(about.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
    case 0x01021997UL: // 9P (shared folders of virtual machines)
    case 0x00C36400UL: // Ceph
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x01161970UL: // GFS2
    case 0x7461636FUL: // OCFS2
    case 0x47504653UL: // GPFS
    case 0x013111A8UL: // IBRIX
    case 0x0BD00BD0UL: // Lustre
    case 0x786F4256UL: // vboxsf
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<FolderWatch> FolderWatch::Open(const std::string& folder) {
    if (ChangesMadeElsewhere(folder)) return nullptr;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return nullptr;
    constexpr uint32_t kEvents = IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_DELETE_SELF |
                                 IN_MODIFY | IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
    if (::inotify_add_watch(fd, folder.c_str(), kEvents) < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderWatch>(new FolderWatch(fd));
}

FolderWatch::~FolderWatch() {
    ::close(static_cast<int>(handle_));
}

bool FolderWatch::Pending() const {
    if (lost_) return true;
    pollfd ready{static_cast<int>(handle_), POLLIN, 0};
    int result;
    do {
        result = ::poll(&ready, 1, 0);
    } while (result < 0 && errno == EINTR);
    return result != 0; // word waiting, or the descriptor failed
}

void FolderWatch::Take() {
    alignas(inotify_event) char buffer[16 * 1024];
    while (!lost_) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return;
        if (got <= 0) { // the descriptor itself failed: no further word can be trusted
            lost_ = true;
            return;
        }
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The folder gone or moved: its watch ends with it, and every change from here on is to be
            // found by looking. (Events dropped for a full queue are a change like any other: the caller
            // looks at the folder then.)
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) lost_ = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

#else

std::unique_ptr<FolderWatch> FolderWatch::Open(const std::string&) {
    return nullptr;
}
FolderWatch::~FolderWatch() = default;
bool FolderWatch::Pending() const {
    return true;
}
void FolderWatch::Take() {}

#endif

bool WatchOfFolderTellsChangesOf(const std::string& path) {
    struct stat about {};
    return ::lstat(path.c_str(), &about) == 0 && S_ISREG(about.st_mode) && about.st_nlink == 1;
}

} // namespace alt::platform
