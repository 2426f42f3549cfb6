#include "platform/command_line.h"

namespace alt::platform {

std::vector<std::string> CommandLineWords(int argc, char** argv) {
    // The bytes as the shell gave them: UTF-8 on every system the program supports.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace alt::platform
