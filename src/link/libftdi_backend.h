#pragma once
// The FTDI port through libftdi1 (USB directly, every FTDI chip; description = USB product string).
#include <memory>

#include "core/ftdi_api.h"

namespace alt::link {

// True when this build carries the libftdi1 backend.
bool LibftdiAvailable();

// The libftdi1 backend, or nothing in a build without libftdi1.
std::unique_ptr<FtdiApi> MakeLibftdiBackend();

} // namespace alt::link
