/*
 * Hands link::MakeBackend a callback that turns a profile name into a simulated port; an empty
 * name selects the default profile, and an unknown one gives an error text with no port set.
 */
#include "commands/backend_choice.h"

#include "sim/profiles.h"
#include "sim/sim_port.h"

namespace alt::commands {

link::BackendResult ChooseBackend(const link::BackendOptions& options) {
    return link::MakeBackend(options, [](const std::string& requested) {
        link::BackendResult result;
        const std::string name = requested.empty() ? sim::kDefaultProfile : requested;
        if (auto profile = sim::FindProfile(name)) {
            result.api = sim::MakeSimulatorPort(*profile);
        } else {
            result.error = "unknown simulator profile '" + name + "'";
        }
        return result;
    });
}

} // namespace alt::commands
