#pragma once
// An input opened for reading: a regular file or the process's standard input. Opening never waits and
// never opens a device (opening a serial port moves its lines): a device, FIFO or folder is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace alt::platform {

class InputFile {
  public:
    struct StandardInput {};

    explicit InputFile(const std::string& path);
    explicit InputFile(StandardInput);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    FileOutcome Opened() const { return opened_; }
    // The size of a regular file when it was opened; 0 for standard input.
    std::uint64_t Size() const { return size_; }
    // Up to `size` bytes; 0 at the end, -1 on a read error. Waits while an input that is not a
    // regular file has nothing yet.
    std::ptrdiff_t Read(void* buffer, std::size_t size);

  private:
    std::intptr_t handle_ = -1; // the system's descriptor or handle
    bool owned_ = false;
    std::uint64_t size_ = 0;
    FileOutcome opened_ = FileOutcome::Failed;
};

} // namespace alt::platform
