#include "app/cli_device_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <ostream>
#include <string>

namespace alt::cli {

namespace {

// The folder of the running program, from the kernel's link to it.
std::string ProgramFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string program(path, static_cast<std::size_t>(length));
    const auto slash = program.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

} // namespace

bool LoadDeviceCommands(std::ostream* err) {
    static int state = 0; // 0 not tried, 1 loaded, -1 failed
    static std::string problem;
    if (state == 0) {
        // Beside the program in the build tree; in the library folder of the installation.
        std::string path = ProgramFolder() + "/" + kDeviceModuleName;
        const std::string installed = ProgramFolder() + "/" ALTIMETR_MODULE_DIR "/" + kDeviceModuleName;
        if (::access(path.c_str(), F_OK) != 0 && ::access(installed.c_str(), F_OK) == 0) path = installed;
        // Never closed: the registered commands point into it.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = module ? reinterpret_cast<DeviceCommandsEntry>(::dlsym(module, kDeviceModuleEntry))
                                  : nullptr;
        std::size_t count = 0;
        const Command* commands = entry ? entry(kDeviceModuleInterface, &count) : nullptr;
        if (commands == nullptr) {
            const char* reason = ::dlerror();
            problem = module == nullptr ? std::string(reason ? reason : path)
                                        : path + " belongs to another build of altimetr-cli";
            state = -1;
        } else {
            for (std::size_t i = 0; i < count; ++i)
                Register(commands[i]);
            state = 1;
        }
    }
    if (state < 0 && err != nullptr) {
        *err << "altimetr-cli: the device and update commands are not available (" << problem << ")\n";
    }
    return state > 0;
}

} // namespace alt::cli
