// The entry of altimetr-cli-device.so (.dll): the commands registered in this module, handed to the program.
#include "app/cli_device_module.h"

// The one symbol the module shows: a DLL exports it, a shared object makes it visible.
#ifdef _WIN32
#define ALTIMETR_MODULE_ENTRY __declspec(dllexport)
#else
#define ALTIMETR_MODULE_ENTRY __attribute__((visibility("default")))
#endif

extern "C" ALTIMETR_MODULE_ENTRY const alt::cli::Command*
altimetr_cli_device_commands(int interfaceVersion, std::size_t* count, alt::log::Logger* logger) {
    if (interfaceVersion != alt::cli::kDeviceModuleInterface || count == nullptr) return nullptr;
    // The module keeps its own copy of the lower layers: their lines go to the program's log.
    alt::log::Install(logger);
    const auto& commands = alt::cli::Commands();
    *count = commands.size();
    return commands.data();
}
