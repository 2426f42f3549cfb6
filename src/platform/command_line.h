#pragma once
// The words a program was started with, after its own name, as UTF-8 text. Windows hands main() its
// words in the ANSI code page, where a Polish file name loses its letters; its wide command line keeps
// them all.
#include <string>
#include <vector>

namespace alt::platform {

std::vector<std::string> CommandLineWords(int argc, char** argv);

} // namespace alt::platform
