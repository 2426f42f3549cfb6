#pragma once
// Names pass the Windows API as UTF-16; the rest of the program keeps them in UTF-8.
#include <string>

namespace alt::platform {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

} // namespace alt::platform
