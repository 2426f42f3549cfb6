/*
 * Chooses between two encodings by testing the bytes' validity alone, since no charset is passed
 * in.
 */
#include "update/change_log.h"

#include "core/utf8.h"
#include "core/windows_1250.h"

namespace alt::update {

std::string DecodeChangeLog(std::string_view bytes) {
    if (bytes.size() > 2 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Plain ASCII also returns here, unchanged.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Windows1250ToUtf8(bytes);
}

} // namespace alt::update
