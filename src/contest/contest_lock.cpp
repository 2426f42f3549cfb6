/*
 * Reports in the log whether a lock the caller already tried to take is held, and returns that
 * answer; it neither takes nor releases it.
 */
#include "contest/contest_lock.h"

#include "core/log.h"

namespace alt::contest {

bool LockHeld(const platform::FolderLock& lock, const std::string& folder, const char* change) {
    if (!lock.Held()) {
        ALT_LOG(Contest, Warning) << "lock of " << folder << " not taken; " << change << " not made";
        return false;
    }
    ALT_LOG(Contest, Debug) << "lock of " << folder << " taken for " << change;
    return true;
}

} // namespace alt::contest
