#pragma once
// Adding to the end of a file that is never rewritten (a journal): the bytes go out in one write call
// and are flushed to the disc before the call returns. A write that does not take all of them (a full
// disc) is cut back, so the file ends as it did before.
#include <cstdint>
#include <span>
#include <string>

#include "platform/file_system.h"
#include "platform/file_writes.h"

namespace alt::platform {

// Appends `data` to `path` (created when missing). A link under the name is not followed and anything
// but a regular file is not written (NotRegularFile). Writers in several processes must hold one lock
// (FolderLock): each append is one write at the file's end, never between another's bytes.
[[nodiscard]] FileOutcome AppendToFile(const std::string& path, std::span<const uint8_t> data,
                                       const WriteCalls& calls = SystemWriteCalls());

} // namespace alt::platform
