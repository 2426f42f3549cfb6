#include "files/checked_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

namespace alt::files {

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

bool WriteAll(const WriteCalls& calls, int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = calls.write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // A full disc shows as an error or as a write that takes nothing.
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The file a write replaces: a symbolic link is followed, so that the link stays and its target changes.
std::string ReplacedFile(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

// Permissions of a new file: what open() would give it under the process's umask.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Makes the rename itself lasting; a folder that cannot be synced changes nothing of the result.
void SyncFolderOf(const std::string& file) {
    const auto slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) (void)::fsync(dir.get());
}

std::optional<std::pair<dev_t, ino_t>> Identity(const std::string& path) {
    struct stat info {};
    const int status = path == kStandardInput ? ::fstat(STDIN_FILENO, &info) : ::stat(path.c_str(), &info);
    if (status != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

} // namespace

const WriteCalls& SystemWriteCalls() {
    static const WriteCalls calls{::write, ::fsync, ::rename};
    return calls;
}

FileOutcome ReplaceFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    if (path.empty()) return FileOutcome::Failed;
    const std::string target = ReplacedFile(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A rename would put a regular file in place of a device or FIFO (as root, even of /dev/full).
    if (exists && !S_ISREG(existing.st_mode)) return FileOutcome::NotRegularFile;
    // The temporary file lies beside the target, so that the rename stays on one file system.
    std::string temporary = target + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) return FileOutcome::Failed;
    // The replaced file keeps its permissions; a new one gets the usual ones.
    const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
    const bool written = ::fchmod(file.get(), mode) == 0 &&
                         WriteAll(calls, file.get(), data.data(), data.size()) &&
                         calls.fsync(file.get()) == 0;
    if (!file.Close() || !written || calls.rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return FileOutcome::Failed;
    }
    SyncFolderOf(target);
    return FileOutcome::Done;
}

InputFile::InputFile(const std::string& path) {
    if (path == kStandardInput) {
        fd_ = STDIN_FILENO;
        opened_ = FileOutcome::Done;
        return;
    }
    // Checked before opening, so that no device is opened (opening a serial port moves its lines) ...
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return;
    if (!S_ISREG(info.st_mode)) {
        opened_ = FileOutcome::NotRegularFile;
        return;
    }
    // ... and again after, without waiting, in case the name was changed in between.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0) return;
    owned_ = true;
    if (::fstat(fd_, &info) != 0) return;
    if (!S_ISREG(info.st_mode)) {
        opened_ = FileOutcome::NotRegularFile;
        return;
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    opened_ = FileOutcome::Done;
}

InputFile::~InputFile() {
    if (owned_) ::close(fd_);
}

ssize_t InputFile::Read(void* buffer, std::size_t size) {
    if (opened_ != FileOutcome::Done) return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) { // standard input left non-blocking by its writer
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
        }
        return -1;
    }
}

FileOutcome ReadInput(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes) {
    InputFile input(path);
    if (input.Opened() != FileOutcome::Done) return input.Opened();
    // The buffer grows with what arrives: a short file never costs the room of the longest one.
    constexpr std::size_t kChunk = 16 * 1024;
    std::vector<uint8_t> data;
    while (data.size() < limit) {
        const std::size_t got = data.size();
        data.resize(std::min(limit, got + kChunk));
        const ssize_t n = input.Read(data.data() + got, data.size() - got);
        if (n < 0) return FileOutcome::Failed;
        data.resize(got + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    bytes = std::move(data);
    return FileOutcome::Done;
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto first = Identity(a);
    return first && first == Identity(b);
}

const TextPair& ReadProblem(FileOutcome outcome) {
    return outcome == FileOutcome::NotRegularFile ? text::InputNotRegular : text::CannotOpenFile;
}

const TextPair& WriteProblem(FileOutcome outcome) {
    return outcome == FileOutcome::NotRegularFile ? text::OutputNotRegular : text::CannotWriteFile;
}

} // namespace alt::files
