/*
 * Blocks the calling thread for the pause unless an observer overrides it.
 */
#include "link/exchange_observer.h"

#include <chrono>
#include <thread>

namespace alt::link {

void ExchangeObserver::Wait(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace alt::link
