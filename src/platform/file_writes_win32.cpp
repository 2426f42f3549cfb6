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
#include <optional>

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

NewFileOutcome WriteNewFile(const std::string& path, std::span<const uint8_t> data) {
    if (path.empty()) return NewFileOutcome::CannotWrite;
    if (::GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES) return NewFileOutcome::NameTaken;
    const auto temporary = WriteTemporaryBeside(path, data, SystemWriteCalls());
    if (!temporary) return NewFileOutcome::CannotWrite;
    // Without MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken, in one step.
    if (::MoveFileExW(Wide(*temporary).c_str(), Wide(path).c_str(), MOVEFILE_WRITE_THROUGH))
        return NewFileOutcome::Written;
    const DWORD error = ::GetLastError();
    ::_wunlink(Wide(*temporary).c_str());
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NewFileOutcome::NameTaken
                                                                       : NewFileOutcome::CannotWrite;
}

} // namespace alt::platform
