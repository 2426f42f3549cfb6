/*
 * Finds the running program's folder through the proc filesystem and loads shared libraries with
 * dlopen, reporting failures in the return values.
 */
#include "platform/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace alt::platform {

std::string ProgramFolder() {
    // The kernel's link to the running program.
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    // readlink adds no terminating zero, so the returned length alone marks the end.
    const std::string program(path, static_cast<std::size_t>(length));
    const auto slash = program.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

ModuleSymbol LoadModuleSymbol(const std::string& path, const char* symbol) {
    ModuleSymbol found;
    // Never closed.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // Copied at once, since a later dl call may overwrite the text.
        const char* reason = ::dlerror();
        found.problem = reason ? reason : path;
        return found;
    }
    found.loaded = true;
    found.address = ::dlsym(module, symbol);
    return found;
}

} // namespace alt::platform
