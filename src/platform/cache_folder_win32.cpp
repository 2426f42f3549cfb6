/*
 * Reads the cache folder from the wide environment and completes file names, handing both on as
 * UTF-8 with '/' between folders.
 */
#include "platform/cache_folder.h"

#include <windows.h>

#include <vector>

#include "platform/wide_text_win32.h"

namespace alt::platform {

namespace {

std::optional<std::string> Variable(const wchar_t* name) {
    std::vector<wchar_t> value(32768);
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    // The length leaves out the closing null when the value fits; otherwise it is the size needed,
    // so 32768 or more means the buffer holds no usable value. An empty variable gives 0, like a
    // missing one.
    if (length == 0 || length >= value.size()) return std::nullopt;
    std::string text = Utf8(std::wstring(value.data(), length));
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

} // namespace

std::optional<std::string> UserCacheFolder() {
    if (auto chosen = Variable(L"ALTIMETR_CACHE_DIR")) return chosen;
    if (auto local = Variable(L"LOCALAPPDATA")) return *local + "/Orvek/Altimetr/cache";
    return std::nullopt;
}

// Works on the text and the current folder without asking the disc, so links stay unresolved. Only
// A to Z are lowered, which leaves the UTF-8 bytes of other letters whole: C:\Data becomes
// c:/data.
std::string FullPathOf(const std::string& path) {
    const std::wstring wide = Wide(path);
    std::vector<wchar_t> full(32768);
    const DWORD length =
        ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) return path;
    std::string text = Utf8(std::wstring(full.data(), length));
    for (char& c : text)
        if (c == '\\') c = '/';
    // Windows' names do not tell case apart: one folder named twice keys one cache.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace alt::platform
