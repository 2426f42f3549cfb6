#pragma once
// Reading inputs and replacing outputs with every system call checked. An output is written to a
// temporary file beside it, each write checked, flushed to the disc, and only then renamed over the old
// file, so a full disc or a failing device leaves the old file as it was. Only regular files are read
// or replaced: a device, FIFO or folder named as a file is refused, never waited on or turned into a
// regular file.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/texts.h"

namespace alt::files {

// "-" names standard input where an input is expected.
inline constexpr const char* kStandardInput = "-";

enum class FileOutcome {
    Done,
    NotRegularFile, // a device, FIFO, folder or socket: neither read nor replaced
    Failed,         // cannot be opened, read, written, flushed or renamed
};

// The system calls of a replacing write; a test swaps one of them to make it fail.
struct WriteCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
const WriteCalls& SystemWriteCalls();

// Replaces `path` (or creates it) with `data` as described above. A symbolic link stays and its target
// changes; a replaced file keeps its permissions.
[[nodiscard]] FileOutcome ReplaceFile(const std::string& path, std::span<const uint8_t> data,
                                      const WriteCalls& calls = SystemWriteCalls());

// An input opened for reading: a regular file, or standard input for "-". Opening never blocks (a FIFO
// without a writer is refused at once).
class InputFile {
  public:
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    FileOutcome Opened() const { return opened_; }
    // Up to `size` bytes; 0 at the end, -1 on a read error.
    ssize_t Read(void* buffer, std::size_t size);

  private:
    int fd_ = -1;
    bool owned_ = false;
    FileOutcome opened_ = FileOutcome::Failed;
};

// Reads at most `limit` bytes of an input ("-" for standard input) into `bytes`.
[[nodiscard]] FileOutcome ReadInput(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes);

// True when both names exist and are the same file (device and inode), links followed.
bool SameFile(const std::string& a, const std::string& b);

// The message of a failed read or write, followed by the file's name.
const TextPair& ReadProblem(FileOutcome outcome);
const TextPair& WriteProblem(FileOutcome outcome);

} // namespace alt::files
