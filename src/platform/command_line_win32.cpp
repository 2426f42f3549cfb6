#include "platform/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Without the wide line (never seen), the ANSI words are still better than none.
    if (wide == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> words;
    for (int i = 1; i < count; ++i)
        words.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return words;
}

} // namespace alt::platform
