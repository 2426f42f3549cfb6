/*
 * Keeps one system change-notification handle for a folder and uses its signalled state as the
 * word of a change, so no list of changes is kept. Open arms the handle, Pending looks at it
 * without resetting it, and Take arms it again. A failed re-arm sets lost_, which makes Pending
 * true for good.
 */
#include "platform/folder_watch.h"

#include <windows.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

namespace {

// A folder on another computer: changes made there by others are not always told.
bool OnAnotherComputer(const std::wstring& folder) {
    wchar_t volume[MAX_PATH + 1] = {};
    // A volume that cannot be found counts as remote, so Open gives no watch.
    if (!::GetVolumePathNameW(folder.c_str(), volume, MAX_PATH)) return true;
    return ::GetDriveTypeW(volume) == DRIVE_REMOTE;
}

} // namespace

std::unique_ptr<FolderWatch> FolderWatch::Open(const std::string& folder) {
    const std::wstring wide = Wide(folder);
    if (OnAnotherComputer(wide)) return nullptr;
    constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                               FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                               FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION |
                               FILE_NOTIFY_CHANGE_SECURITY;
    // FALSE leaves out changes inside subfolders.
    const HANDLE handle = ::FindFirstChangeNotificationW(wide.c_str(), FALSE, kChanges);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<FolderWatch>(new FolderWatch(reinterpret_cast<std::intptr_t>(handle)));
}

FolderWatch::~FolderWatch() {
    ::FindCloseChangeNotification(reinterpret_cast<HANDLE>(handle_));
}

bool FolderWatch::Pending() const {
    // A failed wait also counts as a change: a needless look rather than a missed one.
    return lost_ || ::WaitForSingleObject(reinterpret_cast<HANDLE>(handle_), 0) != WAIT_TIMEOUT;
}

void FolderWatch::Take() {
    const HANDLE handle = reinterpret_cast<HANDLE>(handle_);
    // Without a signal the handle is still armed, so it is left alone.
    if (lost_ || ::WaitForSingleObject(handle, 0) == WAIT_TIMEOUT) return;
    // Asked again at once, so that a change from now on is told by the next call.
    if (!::FindNextChangeNotification(handle)) lost_ = true;
}

bool WatchOfFolderTellsChangesOf(const std::string& path) {
    // Access 0 reads attributes only; the reparse flag opens a link itself, not its target.
    const HANDLE file =
        ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION about{};
    const bool plain =
        ::GetFileInformationByHandle(file, &about) &&
        (about.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        about.nNumberOfLinks == 1;
    ::CloseHandle(file);
    return plain;
}

} // namespace alt::platform
