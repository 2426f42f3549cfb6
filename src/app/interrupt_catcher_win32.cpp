#include "app/interrupt_catcher.h"

namespace alt::cli {

namespace {
// A signal handler can reach nothing but a flag of this type with static storage.
volatile std::sig_atomic_t interrupted = 0;

// The C run time calls this for Ctrl+C on its own thread; the download loop looks at the flag.
void OnInterrupt(int) {
    interrupted = 1;
    std::signal(SIGINT, OnInterrupt); // the run time puts the default back before each call
}
} // namespace

struct InterruptCatcher::Previous {
    void (*handler)(int) = SIG_DFL;
};

InterruptCatcher::InterruptCatcher() : previous_(std::make_unique<Previous>()) {
    interrupted = 0;
    previous_->handler = std::signal(SIGINT, OnInterrupt);
}

InterruptCatcher::~InterruptCatcher() {
    std::signal(SIGINT, previous_->handler == SIG_ERR ? SIG_DFL : previous_->handler);
}

bool InterruptCatcher::Caught() const {
    return interrupted != 0;
}

} // namespace alt::cli
