#include "platform/file_writes.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// windows.h makes ReplaceFile a macro of its own function, which would rename ours here.
#undef ReplaceFile

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/wide_text_win32.h"
#include "platform/write_all.h"

namespace alt::platform {

namespace {

// Writes `data` to a new temporary file beside `path` and flushes it; the temporary file's name, or
// nothing (and no file left) on a failure.
std::optional<std::string> WriteTemporaryBeside(const std::string& path, std::span<const uint8_t> data,
                                                const WriteCalls& calls) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        // Beside the target, so that the rename stays on one volume.
        const std::string temporary = path + "." + std::to_string(::GetCurrentProcessId()) + "-" +
                                      std::to_string(::GetTickCount() + attempt) + ".tmp";
        const int fd =
            ::_wopen(Wide(temporary).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                     _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        const bool written = WriteAll(calls, fd, data) && calls.fsync(fd) == 0;
        if (::_close(fd) != 0 || !written) {
            ::_wunlink(Wide(temporary).c_str());
            return std::nullopt;
        }
        return temporary;
    }
    return std::nullopt;
}

std::ptrdiff_t SystemWrite(int fd, const void* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int SystemSync(int fd) {
    return ::_commit(fd);
}

int SystemRename(const char* from, const char* to) {
    // Replaces the target in one step, written through to the disc before it returns.
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    errno = EACCES;
    return -1;
}

} // namespace

const WriteCalls& SystemWriteCalls() {
    static const WriteCalls calls{SystemWrite, SystemSync, SystemRename};
    return calls;
}

FileOutcome ReplaceFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    if (path.empty()) return FileOutcome::Failed;
    // Permissions come from the folder's inherited access list, as for the old file; a symbolic link
    // (rare on Windows, and made only by administrators) is replaced, not followed.
    const auto existing = StatusOf(path);
    // A device or folder is never replaced by a regular file.
    if (existing && existing->kind != FileKind::Regular) return FileOutcome::NotRegularFile;
    const auto temporary = WriteTemporaryBeside(path, data, calls);
    if (!temporary) return FileOutcome::Failed;
    if (calls.rename(temporary->c_str(), path.c_str()) != 0) {
        ::_wunlink(Wide(*temporary).c_str());
        return FileOutcome::Failed;
    }
    return FileOutcome::Done;
}

FileOutcome ReplaceOwnFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    // Here a link is replaced, never followed, in any case.
    return ReplaceFile(path, data, calls);
}

// Windows has no flush of a whole volume for a program without administrator rights: each file is
// flushed on its own.
struct JoinedFlushes::State {};

JoinedFlushes::JoinedFlushes(const std::string&) : state_(std::make_unique<State>()) {}

JoinedFlushes::~JoinedFlushes() = default;

FileOutcome JoinedFlushes::Replace(const std::string& path, std::span<const uint8_t> data,
                                   const WriteCalls& calls) {
    return ReplaceFile(path, data, calls);
}

NewFileOutcome WriteNewFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    if (path.empty()) return NewFileOutcome::CannotWrite;
    if (::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return NewFileOutcome::NameTaken;
    const auto temporary = WriteTemporaryBeside(path, data, calls);
    if (!temporary) return NewFileOutcome::CannotWrite;
    // Without MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken, in one step.
    if (::MoveFileExW(Wide(*temporary).c_str(), Wide(path).c_str(), MOVEFILE_WRITE_THROUGH))
        return NewFileOutcome::Written;
    const DWORD error = ::GetLastError();
    ::_wunlink(Wide(*temporary).c_str());
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewFileOutcome::NameTaken
                                                                       : NewFileOutcome::CannotWrite;
}

NewFileOutcome RenameUnlessTaken(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return NewFileOutcome::CannotWrite;
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return NewFileOutcome::Written;
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewFileOutcome::NameTaken
                                                                       : NewFileOutcome::CannotWrite;
}

namespace {

// "NAME.PID-TICK.tmp" as WriteTemporaryBeside makes it: the name it was written for, or nothing.
std::optional<std::string> TemporaryFor(const std::string& name) {
    constexpr std::string_view kEnd = ".tmp";
    if (name.size() <= kEnd.size() || name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
        return std::nullopt;
    const std::size_t stem = name.size() - kEnd.size();
    const std::size_t dot = name.rfind('.', stem - 1);
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    bool dash = false;
    for (std::size_t i = dot + 1; i < stem; ++i) {
        if (name[i] == '-' && !dash)
            dash = true;
        else if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
    }
    if (!dash) return std::nullopt;
    return name.substr(0, dot);
}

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
        const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
        const std::string path = folder.empty() ? name : separated ? folder + name : folder + "/" + name;
        const auto status = StatusOf(path);
        if (!status || status->kind != FileKind::Regular || now - status->modified < kLeftAfterSeconds)
            continue;
        // A live writer keeps its file open without sharing its deletion: removing it then fails.
        if (::DeleteFileW(Wide(path).c_str())) ++removed;
    }
    return removed;
}

} // namespace alt::platform
