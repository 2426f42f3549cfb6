#include "app/interrupt_catcher.h"

namespace alt::cli {

namespace {
// A signal handler can reach nothing but a flag of this type with static storage.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) {
    interrupted = 1;
}
} // namespace

struct InterruptCatcher::Previous {
    struct sigaction action {};
};

InterruptCatcher::InterruptCatcher() : previous_(std::make_unique<Previous>()) {
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a waiting read returns at once and the loop looks at the flag
    sigaction(SIGINT, &action, &previous_->action);
}

InterruptCatcher::~InterruptCatcher() {
    sigaction(SIGINT, &previous_->action, nullptr);
}

bool InterruptCatcher::Caught() const {
    return interrupted != 0;
}

} // namespace alt::cli
