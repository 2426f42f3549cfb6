#pragma once
// The port backend both programs use: the link's real backends, or the virtual altimeter.
#include "link/backend_factory.h"

namespace alt::commands {

// As link::MakeBackend, with the virtual altimeter's profiles behind AdapterKind::Sim.
link::BackendResult ChooseBackend(const link::BackendOptions& options);

} // namespace alt::commands
