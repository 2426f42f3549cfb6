#pragma once
// The FTDI port through libftdi1 (USB directly, every FTDI chip; description = USB product string).
#include <memory>

#include "core/ftdi_api.h"

namespace alt::link {

// The libftdi1 backend; none in a build without libftdi1.
std::unique_ptr<FtdiApi> MakeLibftdiBackend();

} // namespace alt::link
