#pragma once
// Loading a module (a shared library) that the program finds beside itself.
#include <string>

namespace alt::platform {

// The folder of the running program's file; "." when the system does not tell it.
std::string ProgramFolder();

struct ModuleSymbol {
    bool loaded = false;     // the module was found and loaded
    void* address = nullptr; // the symbol in it; null when the module lacks it
    std::string problem;     // the loader's reason when the module could not be loaded
};

// Loads the module at `path` for good (what it hands out points into it) and looks up `symbol`.
ModuleSymbol LoadModuleSymbol(const std::string& path, const char* symbol);

} // namespace alt::platform
