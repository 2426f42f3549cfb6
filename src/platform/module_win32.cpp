/*
 * Finds the running program's folder and loads DLLs through the wide-character Windows API,
 * converting names from and to UTF-8; failures come back in the return values.
 */
#include "platform/module.h"

#include <windows.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

std::string ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return ".";
        // A length equal to the buffer size means the name was cut short, so the buffer doubles,
        // 260 to 520 characters and on, until it fits.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::string program = Utf8(path);
    const auto slash = program.find_last_of("/\\");
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

ModuleSymbol LoadModuleSymbol(const std::string& path, const char* symbol) {
    ModuleSymbol found;
    // Never freed.
    const HMODULE module = ::LoadLibraryW(Wide(path).c_str());
    if (module == nullptr) {
        found.problem = path + ": cannot be loaded (error " + std::to_string(::GetLastError()) + ")";
        return found;
    }
    found.loaded = true;
    found.address = reinterpret_cast<void*>(::GetProcAddress(module, symbol));
    return found;
}

} // namespace alt::platform
