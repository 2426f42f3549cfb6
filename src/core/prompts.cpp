#include "core/prompts.h"

#include <chrono>
#include <thread>

namespace alt {

void Prompts::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace alt
