/*
 * Loads the module with the device commands on the first call and registers each command it
 * offers; later calls reuse the stored result. The module is asked with the interface number, and
 * a null answer counts as failure. The failure's reason is stored as well, so a later call that
 * passes a stream prints it again without a second try.
 */
#include "app/cli_device_module.h"

#include <ostream>
#include <string>

#include "platform/file_system.h"
#include "platform/module.h"

namespace alt::cli {

bool LoadDeviceCommands(std::ostream* err) {
    static int state = 0; // 0 not tried, 1 loaded, -1 failed
    static std::string problem;
    if (state == 0) {
        // Beside the program in the build tree; in the library folder of the installation.
        const std::string folder = platform::ProgramFolder();
        std::string path = folder + "/" + kDeviceModuleName;
        const std::string installed = folder + "/" ALTIMETR_MODULE_DIR "/" + kDeviceModuleName;
        // The installed path is taken only when nothing is found beside the program and something
        // is found there; with neither, the load is tried beside the program.
        if (!platform::StatusOf(path) && platform::StatusOf(installed)) path = installed;
        // Kept loaded: the registered commands point into it.
        const platform::ModuleSymbol module = platform::LoadModuleSymbol(path, kDeviceModuleEntry);
        const auto entry = reinterpret_cast<DeviceCommandsEntry>(module.address);
        std::size_t count = 0;
        const Command* commands = entry ? entry(kDeviceModuleInterface, &count, log::Installed()) : nullptr;
        if (commands == nullptr) {
            problem = module.loaded ? path + " belongs to another build of altimetr-cli" : module.problem;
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
