#include "link/priority.h"

#include <cerrno>
#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace alt::link {

namespace {
constexpr int kHighNice = -10;
}

ScopedHighPriority::ScopedHighPriority() {
#if defined(__unix__) || defined(__APPLE__)
    errno = 0;
    previous_ = getpriority(PRIO_PROCESS, 0);
    if (errno != 0) return;
    // Without the right to raise it, the download simply runs at normal priority.
    raised_ = setpriority(PRIO_PROCESS, 0, kHighNice) == 0;
#endif
}

ScopedHighPriority::~ScopedHighPriority() {
#if defined(__unix__) || defined(__APPLE__)
    if (raised_) setpriority(PRIO_PROCESS, 0, previous_);
#endif
}

} // namespace alt::link
