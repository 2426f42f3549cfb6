#pragma once
// What the contest folder holds, summed up cheaply enough to look every second: each file's name, the
// file it leads to, its size and its time. A flight, sidecar, roster or contest.json written by another
// program or another laptop on a shared folder changes it (a file replaced whole is a new file even
// within one second); the program's own cache, lock and published page do not.
#include <optional>
#include <string>

namespace alt::contest {

// Nothing when the folder cannot be listed.
std::optional<std::string> FolderFingerprint(const std::string& folder);

} // namespace alt::contest
