#include "platform/folder_lock.h"

#include <windows.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

FolderLock::FolderLock(const std::string& folder, const std::string& lockName)
    : path_(folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder + lockName
                                                                            : folder + "/" + lockName) {
    // Opened as the file itself, never through a reparse point planted under its name.
    const HANDLE file =
        ::CreateFileW(Wide(path_).c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    if (::GetFileType(file) != FILE_TYPE_DISK) return;
    OVERLAPPED whole{};
    held_ = ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) != 0;
}

FolderLock::~FolderLock() {
    // Closing the handle lets the lock go; the file stays, as another program may be waiting on it.
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace alt::platform
