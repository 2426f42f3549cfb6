#pragma once
// The SHA-256 of a flight file's bytes, computed once per version of the file: a folder read again and
// again (the standings server, the window's panel) hashes only the files that changed, and the
// digests kept in the results cache spare a new process the hashing too. A version is the
// file's identity, size and modification time; any change of them computes the digest again, and so
// does every reading of a file changed in the last two seconds (its clock may not have moved yet).
#include <cstdint>
#include <span>
#include <string>

namespace alt::contest {

// The digest of `bytes`, just read from `path`; `before` is the file's version taken before reading
// (see FileVersionOf). Only a file whose version is the same before and after the reading is
// remembered, so that bytes being written meanwhile are never kept under a version.
struct FileVersion {
    bool known = false;
    uint64_t device = 0, file = 0, size = 0;
    int64_t seconds = 0;
    uint32_t nanoseconds = 0;
    bool operator==(const FileVersion&) const = default;
};
FileVersion FileVersionOf(const std::string& path);

// A digest an earlier process computed, with the version of the file it was computed for.
struct KnownDigest {
    FileVersion version;
    std::string digest;
    bool operator==(const KnownDigest&) const = default;
};

// `earlier` (when given) is believed only for the very version read, settled, and unchanged by the
// reading: then nothing is hashed. `keepable` (when given) tells whether the digest may be kept under
// `before` for later processes: the file had been left alone a while and did not change while read.
std::string DigestOfFileBytes(const std::string& path, const FileVersion& before,
                              std::span<const uint8_t> bytes, const KnownDigest* earlier = nullptr,
                              bool* keepable = nullptr);

// How many digests were computed (not taken from memory) since the program started: what a
// benchmark or a test looks at.
uint64_t ComputedDigests();
// Forgets every digest this process remembers, as a new process starts: for tests.
void ForgetRememberedDigests();

} // namespace alt::contest
