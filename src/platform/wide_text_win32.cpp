/*
 * Converts between UTF-8 and UTF-16 by calling the system converter twice, first to measure, then
 * to fill a string of exactly that length.
 */
#include "platform/wide_text_win32.h"

#include <windows.h>

namespace alt::platform {

std::wstring Wide(const std::string& utf8) {
    // The converter treats an input size of 0 as an error.
    if (utf8.empty()) return {};
    // With an explicit size the count includes no terminator.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    // The length is in bytes, not characters: a lone U+00E9 gives 2.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                             0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    // A failed measurement gives 0 and so an empty result.
    if (length > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                              nullptr, nullptr);
    return utf8;
}

} // namespace alt::platform
