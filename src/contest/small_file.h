#pragma once
// Reading a whole small file of the folder (contest.json, a sidecar, the cache) without setting aside
// its largest allowed size first: a table reads hundreds of them.
#include <cstdint>
#include <optional>
#include <string>

namespace alt::contest {

// The file's bytes as text; nothing when it cannot be read, is no regular file (a FIFO is refused
// without waiting for a writer) or is larger than `limit` (then `tooLarge`, when given, is set).
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit,
                                         bool* tooLarge = nullptr);

} // namespace alt::contest
