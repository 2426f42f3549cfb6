#include "platform/input_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/wide_text_win32.h"

namespace alt::platform {

namespace {

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

InputFile::InputFile(StandardInput)
    : handle_(reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_INPUT_HANDLE))), opened_(FileOutcome::Done) {
}

InputFile::InputFile(const std::string& path) {
    // Checked before opening, so that no device (a COM port) is opened ...
    const auto status = StatusOf(path);
    if (!status) return;
    if (status->kind != FileKind::Regular) {
        opened_ = FileOutcome::NotRegularFile;
        return;
    }
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    owned_ = true;
    // ... and again after, in case the name was changed in between.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        opened_ = FileOutcome::NotRegularFile;
        return;
    }
    size_ = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    opened_ = FileOutcome::Done;
}

InputFile::~InputFile() {
    if (owned_) ::CloseHandle(HandleOf(handle_));
}

std::ptrdiff_t InputFile::Read(void* buffer, std::size_t size) {
    if (opened_ != FileOutcome::Done) return -1;
    // A read of a pipe waits until its writer sends or closes it.
    DWORD got = 0;
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (::ReadFile(HandleOf(handle_), buffer, asked, &got, nullptr)) return static_cast<std::ptrdiff_t>(got);
    // The writer of a pipe has closed it: the input's end.
    return ::GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
}

} // namespace alt::platform
