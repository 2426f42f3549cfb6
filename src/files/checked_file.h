#pragma once
// Reading inputs and replacing outputs with every system call checked (platform/file_writes.h): a full
// disc or a failing device leaves the old file as it was. Only regular files are read or replaced: a
// device, FIFO or folder named as a file is refused, never waited on or turned into a regular file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/file_writes.h"
#include "platform/input_file.h"

namespace alt::files {

// "-" names standard input where an input is expected.
inline constexpr const char* kStandardInput = "-";

using platform::FileOutcome;
using platform::ReplaceFile;
using platform::SystemWriteCalls;
using platform::WriteCalls;

// An input opened for reading: a regular file, or standard input for "-". Opening never blocks (a FIFO
// without a writer is refused at once).
class InputFile {
  public:
    explicit InputFile(const std::string& path);

    FileOutcome Opened() const { return file_.Opened(); }
    // Up to `size` bytes; 0 at the end, -1 on a read error.
    std::ptrdiff_t Read(void* buffer, std::size_t size) { return file_.Read(buffer, size); }

  private:
    platform::InputFile file_;
};

// Reads at most `limit` bytes of an input ("-" for standard input) into `bytes`.
[[nodiscard]] FileOutcome ReadInput(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes);

// True when both names exist and are the same file (device and inode), links followed.
bool SameFile(const std::string& a, const std::string& b);

// The message of a failed read or write, followed by the file's name.
const TextPair& ReadProblem(FileOutcome outcome);
const TextPair& WriteProblem(FileOutcome outcome);

} // namespace alt::files
