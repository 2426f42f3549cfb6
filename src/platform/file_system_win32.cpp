/*
 * Answers questions about files and folders through Win32 handles and searches, and makes folders
 * and removes files. Status and identity queries share one path: a handle goes to InformationOf,
 * and its raw record is then turned into a FileStatus or FileIdentity. Paths pass through Wide on
 * their way into the system, and found names come back through Utf8. A query that fails gives an
 * empty optional, which is distinct from a status for something that is not on a disc.
 */
#include "platform/file_system.h"

#include <windows.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

namespace {

// Seconds between 1601-01-01, where Windows counts from, and 1970-01-01.
constexpr std::uint64_t kEpochDifference = 11644473600ull;

std::time_t TimeOf(const FILETIME& time) {
    // FILETIME counts in steps of 100 ns, so 10000000 make a second: 116444736000000000 ticks give
    // 11644473600 seconds, and less the epoch difference that is 0. A moment before 1970 comes out
    // negative.
    const std::uint64_t ticks = (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
    return static_cast<std::time_t>(ticks / 10000000ull) - static_cast<std::time_t>(kEpochDifference);
}

// Opened for its attributes only (no read or write access), a folder too; links followed.
HANDLE OpenForInformation(const std::string& path) {
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. Sharing all three kinds of
    // access lets other programs go on reading, writing or deleting the file meanwhile.
    return ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Information {
    BY_HANDLE_FILE_INFORMATION file{};
    DWORD type = FILE_TYPE_UNKNOWN;
};

// Leaves the handle open, as it may be the process's standard input. For a type other than disc
// `file` stays zeroed, so callers check `type` before using it.
std::optional<Information> InformationOf(HANDLE handle) {
    Information info;
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    info.type = ::GetFileType(handle);
    // A console or a pipe has no file information; it is neither a regular file nor a folder.
    if (info.type == FILE_TYPE_DISK && !::GetFileInformationByHandle(handle, &info.file)) return std::nullopt;
    return info;
}

std::optional<Information> InformationOf(const std::string& path) {
    const HANDLE handle = OpenForInformation(path);
    const auto info = InformationOf(handle);
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
    return info;
}

// Two paths lead to the same file when both volume serial and index agree. The index halves join
// into 64 bits: high 1 and low 2 give 4294967298.
FileIdentity IdentityFrom(const Information& info) {
    return {info.file.dwVolumeSerialNumber,
            (std::uint64_t{info.file.nFileIndexHigh} << 32) | info.file.nFileIndexLow};
}

} // namespace

std::optional<FileStatus> StatusOf(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info) return std::nullopt;
    FileStatus status;
    if (info->type != FILE_TYPE_DISK) return status;
    status.kind =
        (info->file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    status.size = (std::uint64_t{info->file.nFileSizeHigh} << 32) | info->file.nFileSizeLow;
    status.modified = TimeOf(info->file.ftLastWriteTime);
    const FILETIME& written = info->file.ftLastWriteTime;
    // The ticks left over after whole seconds, times 100: 1234567 become 123456700 ns. The
    // largest, 999999900, fits in 32 bits.
    status.modifiedNanoseconds = static_cast<std::uint32_t>(
        ((std::uint64_t{written.dwHighDateTime} << 32 | written.dwLowDateTime) % 10000000ull) * 100);
    return status;
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    const auto info = InformationOf(path);
    if (!info || info->type != FILE_TYPE_DISK) return std::nullopt;
    return IdentityFrom(*info);
}

std::optional<FileIdentity> IdentityOfStandardInput() {
    const auto info = InformationOf(::GetStdHandle(STD_INPUT_HANDLE));
    if (!info || info->type != FILE_TYPE_DISK) return std::nullopt;
    return IdentityFrom(*info);
}

bool FolderAllows(const std::string& path, FolderAccess access) {
    if (access == FolderAccess::List) {
        WIN32_FIND_DATAW found;
        const HANDLE search = ::FindFirstFileW(Wide(path + "/*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return false;
        ::FindClose(search);
        return true;
    }
    // Windows grants by access lists, not by a mode: the one sure answer is a file made and dropped.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        // Adding the attempt changes the name each round even when the tick count has not moved
        // on.
        const std::string probe = path + "/.altimetr-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                  std::to_string(::GetTickCount() + attempt);
        // CREATE_NEW never opens a file already there, so the deletion on close can only hit the
        // probe itself.
        const HANDLE file = ::CreateFileW(Wide(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return true;
        }
        // Only a taken name is worth another try; any other error counts as a refusal.
        if (::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    return false;
}

std::optional<std::vector<std::string>> FolderEntries(const std::string& path) {
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(Wide(path + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    std::vector<std::string> names;
    do {
        const std::string name = Utf8(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    // FindNextFileW returns zero both at the end and on a failure, and only the last error tells
    // them apart. It is read before FindClose can change it; a list cut short is dropped whole.
    const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    if (!complete) return std::nullopt;
    return names;
}

MakeFolderOutcome MakeFolder(const std::string& path) {
    if (::CreateDirectoryW(Wide(path).c_str(), nullptr)) return MakeFolderOutcome::Ready;
    // Kept now, because the calls inside StatusOf may overwrite the last error.
    const DWORD error = ::GetLastError();
    const auto status = StatusOf(path);
    // A folder already there, or made by another program just before, is as good as a new one; a
    // regular file under that name ends as Failed.
    if (status && status->kind == FileKind::Folder) return MakeFolderOutcome::Ready;
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT ? MakeFolderOutcome::NotPermitted
                                                                        : MakeFolderOutcome::Failed;
}

bool RemoveFile(const std::string& path) {
    return ::DeleteFileW(Wide(path).c_str()) != 0;
}

} // namespace alt::platform
