#include "platform/temporary_files.h"

#include <atomic>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#define unlink _unlink
#else
#include <time.h>
#include <unistd.h>
#endif

namespace alt::platform {

namespace {

constexpr int kSlots = 64;            // a write per worker thread; more than any machine here runs
constexpr std::size_t kLength = 4096; // a path longer than this is not remembered

enum State : int { Free, Writing, Ready };

struct Slot {
    std::atomic<int> state{Free};
    char path[kLength]{};
};

// Constant-initialized: a start-up that wrote every slot would touch a quarter of a megabyte for
// nothing.
constinit Slot slots[kSlots];
std::atomic<bool> stopping{false};

extern "C" void RemoveAndStop(int signalNumber) {
    stopping.store(true);
    // Other threads go on writing meanwhile: a file made just before the flag was seen is removed by
    // the writer itself or by a later pass.
    for (int pass = 0; pass < 5; ++pass) {
        RemoveRememberedTemporaries();
#ifndef _WIN32
        const timespec pause{0, 10'000'000};
        nanosleep(&pause, nullptr);
#endif
    }
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

} // namespace

bool StopRequested() {
    return stopping.load();
}

int RememberTemporary(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= kLength) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (!slots[i].state.compare_exchange_strong(expected, Writing)) continue;
        std::memcpy(slots[i].path, path, length + 1);
        slots[i].state.store(Ready);
        return i;
    }
    return -1;
}

void ForgetTemporary(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    slots[slot].state.store(Free);
}

void RemoveRememberedTemporaries() {
    for (auto& slot : slots) {
        // A name already renamed into place is gone and the call does nothing.
        if (slot.state.load() == Ready) (void)::unlink(slot.path);
    }
}

void RemoveTemporariesOnStop() {
    std::signal(SIGINT, RemoveAndStop);
    std::signal(SIGTERM, RemoveAndStop);
}

} // namespace alt::platform
