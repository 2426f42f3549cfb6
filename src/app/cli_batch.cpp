/*
 * Runs a command's work on several files in parallel and prints the results in the order of the
 * paths. Worker threads claim the next index from a shared counter and leave each result in that
 * file's slot. The calling thread alone writes to the output streams, taking the slots from first
 * to last. One mutex guards the counters and slots; one condition variable tells the printer of a
 * filled slot, the other tells workers that the printer moved on.
 */
#include "app/cli_batch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "core/json.h"

namespace alt::cli {

namespace {

// The error text of a failed file as a JSON value: its lines without the final line break.
std::string ErrorText(const std::string& err) {
    std::string text = err;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text.empty() ? std::string("failed") : text;
}

// One file's element of the JSON array: the object the single-file command prints, with "file" first.
void WriteJsonElement(std::ostream& out, const std::string& path, const FileOutput& result) {
    out << "{\"file\":" << DumpJson(path);
    const std::string& object = result.out;
    const auto open = object.find('{');
    const auto close = object.rfind('}');
    // An object with nothing between its braces adds nothing, since a comma alone would break the
    // JSON. With path a, {"n":1} becomes {"file":"a","n":1} and {} becomes {"file":"a"}.
    if (result.status == 0 && open != std::string::npos && close != std::string::npos && close > open + 1) {
        out << ',';
        out.write(object.data() + open + 1, static_cast<std::streamsize>(close - open - 1));
    } else if (result.status != 0) {
        out << ",\"error\":" << DumpJson(ErrorText(result.err));
    }
    out << '}';
}

} // namespace

unsigned BatchThreads(std::size_t files, unsigned limit) {
    // hardware_concurrency() may return 0 when the count is unknown. With 3 files on 8 cores this
    // gives 3 threads if limit allows; with no files it gives 1. limit must be at least 1 for the
    // clamp.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::size_t>(std::min<std::size_t>(files, hardware), 1, limit));
}

// The status is returned unchanged and an exception from work reaches the caller, unlike in a
// batch.
int RunForOneFile(const std::string& path, const FileWork& work, std::ostream& out, std::ostream& err) {
    const FileOutput result = work(path);
    out << result.out;
    err << result.err;
    return result.status;
}

int RunForFiles(const std::vector<std::string>& paths, const FileWork& work, BatchFormat several,
                std::ostream& out, std::ostream& err) {
    if (paths.size() == 1) return RunForOneFile(paths[0], work, out, err);
    return RunForEachFile(paths, work, several, out, err);
}

// Each call has its own streams, so parallel files don't mix their text; body itself is shared and
// must bear concurrent calls.
FileWork Streamed(StreamedFileWork body) {
    return [body = std::move(body)](const std::string& path) {
        FileOutput result;
        std::ostringstream o, e;
        result.status = body(path, o, e);
        result.out = std::move(o).str();
        result.err = std::move(e).str();
        return result;
    };
}

// Any failed file makes the result 1, whatever its own status was. An empty list in Json format
// still prints a valid empty array.
int RunForEachFile(const std::vector<std::string>& paths, const FileWork& work, BatchFormat format,
                   std::ostream& out, std::ostream& err) {
    const std::size_t count = paths.size();
    const unsigned threads = BatchThreads(count);
    // Finished outputs wait here until every file before them is printed; workers run at most `ahead`
    // files past the next one to print, so a long batch never holds all its outputs at once.
    const std::size_t ahead = 2 * static_cast<std::size_t>(threads);
    std::vector<std::optional<FileOutput>> done(count);
    std::mutex lock;
    std::condition_variable finished; // a file's output is ready
    std::condition_variable advanced; // the printer moved on
    std::size_t nextToStart = 0;
    std::size_t nextToPrint = 0;

    auto worker = [&] {
        for (;;) {
            std::size_t index;
            {
                std::unique_lock<std::mutex> guard(lock);
                // With 4 threads, files 0 to 7 may start at once; file 8 waits until the printer
                // has taken file 0.
                advanced.wait(guard,
                              [&] { return nextToStart >= count || nextToStart < nextToPrint + ahead; });
                if (nextToStart >= count) return;
                index = nextToStart++;
            }
            FileOutput result;
            // An exception leaving a thread would end the program, so it becomes this file's
            // failure and the batch goes on.
            try {
                result = work(paths[index]);
            } catch (const std::exception& e) {
                result = FileOutput{{}, std::string("altimetr-cli: ") + e.what() + "\n", 1};
            }
            {
                std::lock_guard<std::mutex> guard(lock);
                done[index] = std::move(result);
            }
            finished.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back(worker);

    int status = 0;
    if (format == BatchFormat::Json) out << "[\n";
    for (std::size_t i = 0; i < count; ++i) {
        FileOutput result;
        {
            std::unique_lock<std::mutex> guard(lock);
            finished.wait(guard, [&] { return done[i].has_value(); });
            result = std::move(*done[i]);
            done[i].reset();
            nextToPrint = i + 1;
        }
        // Wakes all waiting workers, because once no file is left to start each of them has to see
        // that and return.
        advanced.notify_all();
        if (result.status != 0) status = 1;
        err << result.err;
        if (format == BatchFormat::Json) {
            WriteJsonElement(out, paths[i], result);
            out << (i + 1 < count ? ",\n" : "\n");
        } else if (format == BatchFormat::Quiet) {
            out << result.out;
        } else {
            if (i > 0) out << '\n';
            out << "==> " << paths[i] << " <==\n" << result.out;
        }
        out.flush();
    }
    if (format == BatchFormat::Json) out << "]\n";
    // The workers use this function's locals by reference, so they must end before it returns.
    for (auto& t : pool)
        t.join();
    return status;
}

} // namespace alt::cli
