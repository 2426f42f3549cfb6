/*
 * Worker threads draw indexes from one shared counter while the calling thread waits, reports
 * progress and polls for a stop. The mutex guards the counts and the first exception; the counter
 * and the stop flag are atomic. A stop, asked for or caused by a throwing piece, keeps further
 * indexes from being drawn, but pieces already begun run to their end.
 */
#include "contest/work_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace alt::contest {

namespace {

// How often the starting thread asks whether to stop while nothing finishes.
constexpr std::chrono::milliseconds kCancelPoll{50};

} // namespace

unsigned WorkThreads(std::size_t pieces) {
    // hardware_concurrency may return 0 when the number is unknown; clamp also needs its upper
    // bound to be at least 1.
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    // On 8 cores, 3 pieces give 3 threads, 100 give 8 and 0 still give 1.
    return static_cast<unsigned>(std::clamp<std::size_t>(std::min(pieces, hardware), 1, hardware));
}

bool RunOnEveryCore(std::size_t count, const std::function<void(std::size_t index)>& work,
                    const WorkWatch& watch) {
    if (watch.progress) watch.progress(0, count);
    if (count == 0) return true;
    // A stop asked before the work begins begins none of it, however many cores there are.
    if (watch.cancelled && watch.cancelled()) return false;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable changed;
    std::size_t done = 0;
    std::size_t running = 0;
    std::exception_ptr failure;

    const unsigned threads = WorkThreads(count);
    auto worker = [&] {
        for (;;) {
            if (stop.load()) break;
            const std::size_t index = next.fetch_add(1);
            if (index >= count) break;
            try {
                work(index);
            } catch (...) {
                std::lock_guard<std::mutex> guard(lock);
                // Later exceptions are dropped.
                if (!failure) failure = std::current_exception();
                stop = true;
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                // A piece that threw counts too.
                ++done;
            }
            changed.notify_one();
        }
        {
            std::lock_guard<std::mutex> guard(lock);
            --running;
        }
        changed.notify_one();
    };
    // Set before any thread starts, or the wait loop could see 0 and end early.
    running = threads;
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);

    std::size_t reported = 0;
    bool cancelled = false;
    std::unique_lock<std::mutex> guard(lock);
    while (running > 0) {
        // The timeout lets a stop be noticed during a long piece.
        changed.wait_for(guard, kCancelPoll, [&] { return running == 0 || done != reported; });
        const std::size_t now = done;
        // Unlocked, so a slow callback does not hold up the workers.
        guard.unlock();
        if (now != reported && watch.progress) watch.progress(now, count);
        reported = now;
        if (!cancelled && watch.cancelled && watch.cancelled()) {
            cancelled = true;
            stop = true;
        }
        guard.lock();
    }
    const std::size_t finished = done;
    guard.unlock();
    for (auto& t : pool)
        t.join();
    if (failure) std::rethrow_exception(failure);
    if (finished != reported && watch.progress) watch.progress(finished, count);
    // Still true when the stop came after the last index was drawn.
    return finished == count;
}

} // namespace alt::contest
