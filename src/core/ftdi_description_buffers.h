#pragma once
// Copies device descriptions into the caller's buffers of a ListDevices call, never past their room.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ftdi_api.h"

namespace alt::link {

// `buffers` ends with a null entry; each buffer holds kDescriptionBufferSize bytes. Descriptions
// beyond the number of buffers are not written; each written one is cut to fit and NUL-terminated.
inline void FillDescriptionBuffers(char** buffers, const std::vector<std::string>& descriptions) {
    if (buffers == nullptr) return;
    for (std::size_t i = 0; i < descriptions.size() && buffers[i] != nullptr; ++i) {
        const std::size_t length = std::min<std::size_t>(descriptions[i].size(), kDescriptionBufferSize - 1);
        std::memcpy(buffers[i], descriptions[i].data(), length);
        buffers[i][length] = '\0';
    }
}

} // namespace alt::link
