#pragma once
// Whether the contest folder's lock was taken, said in the log (a judge's other desk holding it is the
// usual reason a change is refused).
#include <string>

#include "platform/folder_lock.h"

namespace alt::contest {

bool LockHeld(const platform::FolderLock& lock, const std::string& folder, const char* change);

} // namespace alt::contest
