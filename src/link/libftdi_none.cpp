// Built when libftdi1 was not found: the backend is absent.
#include "link/libftdi_backend.h"

namespace alt::link {

bool LibftdiAvailable() {
    return false;
}
std::unique_ptr<FtdiApi> MakeLibftdiBackend() {
    return nullptr;
}

} // namespace alt::link
