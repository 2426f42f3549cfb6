// A build without libftdi1: its backend is not there, and the serial ports are all there is.
#include "link/libftdi_backend.h"
#include "link/serial_backend.h"

namespace alt::link {

std::unique_ptr<FtdiApi> MakeLibftdiBackend() {
    return nullptr;
}

bool LibftdiBackendBuilt() {
    return false;
}

} // namespace alt::link
