#include "platform/folder_lock.h"

#include <windows.h>

#include <string>

#include "platform/wide_text_win32.h"

namespace alt::platform {

namespace {

// While a holder's removal is pending (other programs still have the file open, waiting on it), the
// name cannot be opened: it goes with the last of those handles, within moments.
constexpr int kPendingRetries = 400;
constexpr DWORD kPendingPauseMs = 5;

bool SameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION x{}, y{};
    return ::GetFileInformationByHandle(a, &x) != 0 && ::GetFileInformationByHandle(b, &y) != 0 &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

// Whether the locked file is still the one its name opens: a file whose removal is pending cannot be
// opened by name (and says so where the system tells it).
bool StillNamed(HANDLE file, const std::wstring& name) {
    FILE_STANDARD_INFO info{};
    if (::GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info) != 0 && info.DeletePending)
        return false;
    const HANDLE named =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const bool same = SameFile(file, named);
    ::CloseHandle(named);
    return same;
}

} // namespace

FolderLock::FolderLock(const std::string& folder, const std::string& lockName)
    : path_(folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + lockName
                                                                            : folder + "/" + lockName) {
    const std::wstring name = Wide(path_);
    for (int pending = 0; pending <= kPendingRetries;) {
        // Opened as the file itself, never through a reparse point planted under its name; DELETE so
        // that the holder can remove it on leaving.
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            // The holder before removed the file and a waiter still has it open: try again shortly.
            const DWORD error = ::GetLastError();
            if (error != ERROR_ACCESS_DENIED && error != ERROR_DELETE_PENDING) return;
            ++pending;
            ::Sleep(kPendingPauseMs);
            continue;
        }
        if (::GetFileType(file) != FILE_TYPE_DISK) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return;
        }
        OVERLAPPED whole{};
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
            ::CloseHandle(file);
            return;
        }
        // The holder before removed the file on leaving: a lock on that file locks nothing any more.
        if (StillNamed(file, name)) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            held_ = true;
            return;
        }
        ::CloseHandle(file);
    }
}

FolderLock::~FolderLock() {
    if (handle_ == -1) return;
    const HANDLE file = reinterpret_cast<HANDLE>(handle_);
    if (held_) {
        // Removed while still held, so that the folder is left as it was (a lock file left by a program
        // that died goes with the next holder); programs waiting on it see the removal and open anew.
        FILE_DISPOSITION_INFO removal{};
        removal.DeleteFile = TRUE;
        (void)::SetFileInformationByHandle(file, FileDispositionInfo, &removal, sizeof removal);
    }
    // Closing the handle lets the lock go.
    ::CloseHandle(file);
}

} // namespace alt::platform
