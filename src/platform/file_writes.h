#pragma once
// Writing whole files so that a failure never leaves half a file where a good one was. The bytes go to
// a temporary file beside the target, each write checked and flushed to the disc, and only then take
// the target's name: a full disc or a failing device leaves the old file as it was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace alt::platform {

// The system calls of a replacing write; a test swaps one of them to make it fail.
struct WriteCalls {
    std::ptrdiff_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
const WriteCalls& SystemWriteCalls();

// Replaces `path` (or creates it) with `data`. A symbolic link stays and its target changes; a
// replaced file keeps its permissions. Only a regular file is replaced: a device, FIFO or folder is
// never turned into one.
[[nodiscard]] FileOutcome ReplaceFile(const std::string& path, std::span<const uint8_t> data,
                                      const WriteCalls& calls = SystemWriteCalls());

// As ReplaceFile, but a symbolic link named `path` is itself replaced by the new file and its target
// stays untouched: for the program's own files in a folder that came from elsewhere, where a planted
// link must not carry a write out of the folder.
[[nodiscard]] FileOutcome ReplaceOwnFile(const std::string& path, std::span<const uint8_t> data,
                                         const WriteCalls& calls = SystemWriteCalls());

// Many files replaced side by side, from several threads at once (export into a folder). Each is
// written as ReplaceFile writes it: its bytes are on the disc before it takes its name, and Replace
// returns then; the new names are on the disc when the JoinedFlushes ends. The flushes of the files
// written at about the same time are joined into one flush of the folder's file system (Linux's
// syncfs), so that a thousand files cost a few flushes rather than two thousand. A file on another file
// system than the folder (through a symbolic link), or a system without such a flush, is flushed on
// its own as ReplaceFile does.
class JoinedFlushes {
  public:
    explicit JoinedFlushes(const std::string& folder);
    ~JoinedFlushes();
    JoinedFlushes(const JoinedFlushes&) = delete;
    JoinedFlushes& operator=(const JoinedFlushes&) = delete;

    [[nodiscard]] FileOutcome Replace(const std::string& path, std::span<const uint8_t> data,
                                      const WriteCalls& calls = SystemWriteCalls());

    struct State; // the platform's part

  private:
    std::unique_ptr<State> state_;
};

enum class NewFileOutcome { Written, NameTaken, CannotWrite };

// Writes a file that must not replace another: whole or not at all, and never over a file of the same
// name, even one another program made a moment ago.
[[nodiscard]] NewFileOutcome WriteNewFile(const std::string& path, std::span<const uint8_t> data,
                                          const WriteCalls& calls = SystemWriteCalls());

// Gives the file `from` the name `to` unless that name is taken (Written, NameTaken or CannotWrite):
// to keep a damaged file beside the new one that takes its place.
[[nodiscard]] NewFileOutcome RenameUnlessTaken(const std::string& from, const std::string& to);

// Removes the temporary files that replacing writes left in `folder` (a program killed mid-write)
// beside the files `ours` names, when no live process still writes them: each writer holds its
// temporary file open (POSIX: locked) until it takes its name, and one only seconds old is left alone.
// The number removed.
std::size_t RemoveLeftTemporaries(const std::string& folder,
                                  const std::function<bool(const std::string& fileName)>& ours);

} // namespace alt::platform
