#pragma once
// Many independent pieces of work on every core, watched from the thread that started them: it alone
// hears the progress and is asked whether to stop, so a window can forward both to its progress bar.
#include <cstddef>
#include <functional>

namespace alt::contest {

struct WorkWatch {
    // Called on the starting thread with the pieces done so far and their number: once with 0 before any
    // finishes, after each piece or a few at a time, and at the end when all are done.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Asked on the starting thread now and then; true stops the pieces not yet begun.
    std::function<bool()> cancelled;
};

// How many threads work side by side: the processor's, at least 1, at most the pieces.
unsigned WorkThreads(std::size_t pieces);

// Runs work(i) for every i below `count`, each once, on WorkThreads(count) threads. Returns false when
// it was cancelled before every piece ran. An exception of a piece is thrown again here after every
// thread has stopped.
bool RunOnEveryCore(std::size_t count, const std::function<void(std::size_t index)>& work,
                    const WorkWatch& watch = {});

} // namespace alt::contest
