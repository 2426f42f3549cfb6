// The entry of altimetr-cli-device.so: the commands registered in this module, handed to the program.
#include "app/cli_device_module.h"

extern "C" __attribute__((visibility("default"))) const alt::cli::Command*
altimetr_cli_device_commands(int interfaceVersion, std::size_t* count) {
    if (interfaceVersion != alt::cli::kDeviceModuleInterface || count == nullptr) return nullptr;
    const auto& commands = alt::cli::Commands();
    *count = commands.size();
    return commands.data();
}
