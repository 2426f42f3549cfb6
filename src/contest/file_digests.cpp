#include "contest/file_digests.h"

#include <atomic>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include "core/sha256.h"
#include "platform/file_system.h"

namespace alt::contest {

namespace {

struct Remembered {
    FileVersion version;
    std::string digest;
};

// A file changed within this many seconds of its reading may change again within the same tick of the
// file system's clock, keeping its size and time: its digest is computed at every reading until it has
// been left alone that long.
constexpr std::time_t kSettledSeconds = 2;

// Far more files than a contest holds; past it the memory starts again rather than grow.
constexpr std::size_t kMostRemembered = 100000;

std::mutex memoryLock;
std::unordered_map<std::string, Remembered>& Memory() {
    static std::unordered_map<std::string, Remembered> memory;
    return memory;
}
std::atomic<uint64_t> computed{0};

} // namespace

FileVersion FileVersionOf(const std::string& path) {
    FileVersion version;
    const auto status = platform::StatusOf(path);
    const auto identity = platform::IdentityOf(path);
    if (!status || !identity || status->kind != platform::FileKind::Regular) return version;
    version.known = true;
    version.device = identity->device;
    version.file = identity->file;
    version.size = status->size;
    version.seconds = static_cast<int64_t>(status->modified);
    version.nanoseconds = status->modifiedNanoseconds;
    return version;
}

std::string DigestOfFileBytes(const std::string& path, const FileVersion& before,
                              std::span<const uint8_t> bytes, const KnownDigest* earlier, bool* keepable) {
    if (keepable) *keepable = false;
    const bool usable = before.known && before.size == bytes.size();
    const bool settled =
        usable && before.seconds + kSettledSeconds <= static_cast<int64_t>(std::time(nullptr));
    const auto remember = [&](const std::string& digest) {
        const std::lock_guard lock(memoryLock);
        if (Memory().size() >= kMostRemembered) Memory().clear();
        Memory()[path] = Remembered{before, digest};
        if (keepable) *keepable = true;
    };
    if (usable) {
        const std::lock_guard lock(memoryLock);
        const auto found = Memory().find(path);
        if (found != Memory().end() && found->second.version == before) {
            if (keepable) *keepable = true; // only settled versions are remembered
            return found->second.digest;
        }
    }
    // Another process's digest holds for these bytes only when the file is that version still, after
    // they were read.
    if (settled && earlier && earlier->version == before && FileVersionOf(path) == before) {
        remember(earlier->digest);
        return earlier->digest;
    }
    std::string digest = Sha256Hex(bytes);
    computed.fetch_add(1, std::memory_order_relaxed);
    // Kept only when nothing changed the file while it was read, and it had been left alone a while.
    if (settled && FileVersionOf(path) == before) remember(digest);
    return digest;
}

uint64_t ComputedDigests() {
    return computed.load(std::memory_order_relaxed);
}

void ForgetRememberedDigests() {
    const std::lock_guard lock(memoryLock);
    Memory().clear();
}

} // namespace alt::contest
