/*
 * Blocks the calling thread for a pause, and joins a notice's lines with newlines, its detail
 * following the last line without a separator.
 */
#include "core/prompts.h"

#include "core/language.h"
#include "core/notice.h"

#include <chrono>
#include <thread>

namespace alt {

void Prompts::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string Notice::Text(Language languageIndex) const {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += "\n";
        text += lines[i]->Pick(languageIndex);
    }
    return text + detail;
}

} // namespace alt
