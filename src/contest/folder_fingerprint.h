#pragma once
// What the contest folder holds, summed up cheaply enough to look every second: each file's name, the
// file it leads to, its size and its time. A flight, sidecar, roster or contest.json written by another
// program or another laptop on a shared folder changes it (a file replaced whole is a new file even
// within one second); the program's own cache, lock and published page do not.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace alt::contest {

// Nothing when the folder cannot be listed. `everyChangeTold` (when given) tells whether every name it
// sums up is one whose changes the system's watch of the folder tells (see platform::FolderWatch).
std::optional<std::string> FolderFingerprint(const std::string& folder, bool* everyChangeTold = nullptr);

// How many times a folder was looked at (its fingerprint taken) since the program started: what a
// benchmark or a test looks at.
uint64_t FolderLooks();

// Makes `read` (a reading of the folder) until the folder held still through one: its fingerprint the
// same before and after. A file copied in or rewritten meanwhile changes it, so what the reading took is
// one version of every file, never half of one or two of a roster. At most `attempts` readings, with a
// short pause growing between them; the fingerprint the last one held still at, or nothing when none
// did (the caller then has no consistent reading).
std::optional<std::string> ReadWhileStill(const std::string& folder, const std::function<void()>& read,
                                          int attempts = 8);

} // namespace alt::contest
