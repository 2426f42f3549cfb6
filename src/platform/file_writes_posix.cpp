#include "platform/file_writes.h"
#include "platform/temporary_files.h"
#include "platform/write_all.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace alt::platform {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and tells whether the close succeeded (a write error may show only here).
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// The file a write replaces: a symbolic link is followed, so that the link stays and its target changes.
std::string ReplacedFile(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// Permissions of a new file: what open() would give it under the process's umask. Read once: umask
// can only be read by setting it, which must not race with threads creating files.
mode_t NewFileMode() {
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// Makes the rename itself lasting; a folder that cannot be synced changes nothing of the result.
void SyncFolderOf(const std::string& file) {
    const auto slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) (void)::fsync(dir.get());
}

// A temporary file's name kept for a stop by a signal while the file exists under it.
class RememberedName {
  public:
    RememberedName() = default;
    ~RememberedName() { ForgetTemporary(slot_); }
    RememberedName(const RememberedName&) = delete;
    RememberedName& operator=(const RememberedName&) = delete;
    void Remember(const std::string& path) { slot_ = RememberTemporary(path.c_str()); }

  private:
    int slot_ = -1;
};

// A flush of the whole file system for many files at once: whoever asks while no flush runs starts
// one, and it answers every file whose data was written before it began; those written meanwhile wait
// for the next one.
class FileSystemFlush {
  public:
    explicit FileSystemFlush(int folder) : folder_(folder) {}

    // True once everything written before the call is on the disc.
    bool AfterWrites() {
        std::unique_lock<std::mutex> guard(lock_);
        const uint64_t wanted = started_ + 1; // the first flush that begins after this call
        for (;;) {
            if (finished_ >= wanted) return succeeded_[wanted - 1];
            if (running_) {
                done_.wait(guard);
                continue;
            }
            running_ = true;
            const uint64_t number = ++started_;
            guard.unlock();
            const bool success = ::syncfs(folder_) == 0;
            guard.lock();
            running_ = false;
            finished_ = number;
            succeeded_.push_back(success);
            done_.notify_all();
        }
    }

  private:
    const int folder_;
    std::mutex lock_;
    std::condition_variable done_;
    uint64_t started_ = 0, finished_ = 0;
    bool running_ = false;
    std::vector<bool> succeeded_; // by flush number - 1
};

// How a replacement's data and name reach the disc: its own fsync of the file and the folder, or a
// joined flush of the file system both are on.
struct Flushing {
    FileSystemFlush* joined = nullptr;
    dev_t device = 0; // the joined flush's file system
};

// Writes `data` to a new temporary file beside `path` with the given permissions and flushes it; the
// temporary file's name, or nothing (and no file left) on a failure.
// While `name` lives, the temporary file is removed if the program is stopped by a signal.
std::optional<std::string> WriteTemporaryBeside(const std::string& path, std::span<const uint8_t> data,
                                                mode_t mode, const WriteCalls& calls, RememberedName& name,
                                                Flushing& flushing) {
    // Beside the target, so that the rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) return std::nullopt;
    name.Remember(temporary);
    if (flushing.joined != nullptr) {
        struct stat made {};
        if (::fstat(file.get(), &made) != 0 || made.st_dev != flushing.device) flushing.joined = nullptr;
    }
    // Locked while it is written, so that a later change tells a live writer's file from one a killed
    // program left (RemoveLeftTemporaries); the lock goes with the descriptor.
    (void)::flock(file.get(), LOCK_EX | LOCK_NB);
    const bool written =
        !StopRequested() && ::fchmod(file.get(), mode) == 0 && WriteAll(calls, file.get(), data) &&
        (flushing.joined != nullptr ? flushing.joined->AfterWrites() : calls.fsync(file.get()) == 0);
    if (!file.Close() || !written) {
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

std::ptrdiff_t SystemWrite(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

// Gives the finished temporary file its name unless the name is taken: a rename that refuses to
// replace, or where the file system has none, a hard link.
NewFileOutcome PlaceUnlessTaken(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return NewFileOutcome::Written;
    if (errno == EEXIST) return NewFileOutcome::NameTaken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return NewFileOutcome::CannotWrite;
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return NewFileOutcome::Written;
    }
    return errno == EEXIST ? NewFileOutcome::NameTaken : NewFileOutcome::CannotWrite;
}

} // namespace

const WriteCalls& SystemWriteCalls() {
    static const WriteCalls calls{SystemWrite, ::fsync, ::rename};
    return calls;
}

namespace {

FileOutcome Replace(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls,
                    bool followLink, Flushing flushing = {}) {
    if (path.empty()) return FileOutcome::Failed;
    const std::string target = followLink ? ReplacedFile(path) : path;
    struct stat existing {};
    // Not followed, a link is only a taken name: the new file takes it as if it were free.
    const int found = followLink ? ::stat(target.c_str(), &existing) : ::lstat(target.c_str(), &existing);
    const bool exists = found == 0 && !S_ISLNK(existing.st_mode);
    // A rename would put a regular file in place of a device or FIFO (as root, even of /dev/full).
    if (exists && !S_ISREG(existing.st_mode)) return FileOutcome::NotRegularFile;
    // The replaced file keeps its permissions; a new one gets the usual ones.
    const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
    RememberedName name;
    const auto temporary = WriteTemporaryBeside(target, data, mode, calls, name, flushing);
    if (!temporary) return FileOutcome::Failed;
    if (calls.rename(temporary->c_str(), target.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return FileOutcome::Failed;
    }
    // The new name lasting: a folder that cannot be synced changes nothing of the result. Joined, the
    // names are made lasting together when the joined flushes end.
    if (flushing.joined == nullptr) SyncFolderOf(target);
    return FileOutcome::Done;
}

} // namespace

FileOutcome ReplaceFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    return Replace(path, data, calls, /*followLink=*/true);
}

FileOutcome ReplaceOwnFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    return Replace(path, data, calls, /*followLink=*/false);
}

struct JoinedFlushes::State {
    Descriptor folder;
    dev_t device = 0;
    std::optional<FileSystemFlush> flush; // none when the folder cannot be opened
    explicit State(const std::string& path)
        : folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        struct stat info {};
        if (folder.get() < 0 || ::fstat(folder.get(), &info) != 0) return;
        device = info.st_dev;
        flush.emplace(folder.get());
    }
};

JoinedFlushes::JoinedFlushes(const std::string& folder) : state_(std::make_unique<State>(folder)) {}

JoinedFlushes::~JoinedFlushes() {
    if (state_->flush) (void)state_->flush->AfterWrites();
}

FileOutcome JoinedFlushes::Replace(const std::string& path, std::span<const uint8_t> data,
                                   const WriteCalls& calls) {
    Flushing flushing;
    if (state_->flush) flushing = {&*state_->flush, state_->device};
    return platform::Replace(path, data, calls, /*followLink=*/true, flushing);
}

NewFileOutcome WriteNewFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    if (path.empty()) return NewFileOutcome::CannotWrite;
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) return NewFileOutcome::NameTaken;
    RememberedName name;
    Flushing ownFlush;
    const auto temporary = WriteTemporaryBeside(path, data, NewFileMode(), calls, name, ownFlush);
    if (!temporary) return NewFileOutcome::CannotWrite;
    const NewFileOutcome outcome = PlaceUnlessTaken(*temporary, path);
    if (outcome != NewFileOutcome::Written) ::unlink(temporary->c_str());
    return outcome;
}

NewFileOutcome RenameUnlessTaken(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return NewFileOutcome::CannotWrite;
    const NewFileOutcome outcome = PlaceUnlessTaken(from, to);
    if (outcome == NewFileOutcome::Written) SyncFolderOf(to);
    return outcome;
}

namespace {

// "NAME.XXXXXX" as mkostemp makes it: the name it was written for, or nothing.
std::optional<std::string> TemporaryFor(const std::string& name) {
    constexpr std::size_t kSuffix = 7;
    if (name.size() <= kSuffix || name[name.size() - kSuffix] != '.') return std::nullopt;
    for (std::size_t i = name.size() - kSuffix + 1; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return std::nullopt;
    }
    return name.substr(0, name.size() - kSuffix);
}

// A temporary file younger than this may be one whose writer has not yet locked it.
constexpr std::time_t kLeftAfterSeconds = 2;

} // namespace

std::size_t RemoveLeftTemporaries(const std::string& folder,
                                  const std::function<bool(const std::string& fileName)>& ours) {
    const auto names = FolderEntries(folder);
    if (!names) return 0;
    std::size_t removed = 0;
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : *names) {
        const auto target = TemporaryFor(name);
        if (!target || !ours(*target)) continue;
        const std::string path = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
        Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {};
        if (file.get() < 0 || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
        if (now - held.st_mtime < kLeftAfterSeconds) continue;
        // A live writer holds its lock: only a file nobody locks is a leftover.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
            continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

} // namespace alt::platform
