#pragma once
// Several files in one command: each file's work runs on a pool of threads and its output is printed in
// the order the files were given, as soon as it and every file before it are done.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace alt::cli {

// What one file's work printed and its exit status (0 done, 1 the file failed).
struct FileOutput {
    std::string out;
    std::string err;
    int status = 0;
};

using FileWork = std::function<FileOutput(const std::string& path)>;

enum class BatchFormat {
    Text,  // each file's output after a line "==> FILE <==", blocks apart by an empty line
    Json,  // one JSON array, one object per file with its "file" key first ("error" when it failed)
    Quiet, // the outputs alone, without headers (for work that writes files and prints nothing)
};

// How many files are worked on at once: the processor's threads, at least 1 and at most `limit`.
unsigned BatchThreads(std::size_t files, unsigned limit = 16);

// Runs `work` for every path and prints the outputs in order. A failed file is reported (on `err`, and
// in JSON in its object) without stopping the others. Returns 0 when every file succeeded, else 1.
int RunForEachFile(const std::vector<std::string>& paths, const FileWork& work, BatchFormat format,
                   std::ostream& out, std::ostream& err);

// Runs `work` for one file and passes its output through unchanged, as a single-file command prints.
int RunForOneFile(const std::string& path, const FileWork& work, std::ostream& out, std::ostream& err);

// One file as RunForOneFile, several as RunForEachFile in `several`.
int RunForFiles(const std::vector<std::string>& paths, const FileWork& work, BatchFormat several,
                std::ostream& out, std::ostream& err);

// The work of one file written onto streams: `body` prints to its `out` and `err` and returns the status.
using StreamedFileWork = std::function<int(const std::string& path, std::ostream& out, std::ostream& err)>;
FileWork Streamed(StreamedFileWork body);

} // namespace alt::cli
