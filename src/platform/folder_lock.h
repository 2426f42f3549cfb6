#pragma once
// One writer at a time in a folder, across processes: a lock on a small file in the folder that every
// program adding to it takes first, so that looking for a file and writing it are one step. The lock
// goes with the process: one that dies never leaves the folder locked. Where the system allows, the
// file is removed again when the lock is let go.
#include <cstdint>
#include <string>

namespace alt::platform {

class FolderLock {
  public:
    // Waits for the lock on `folder`/`lockName` (made when missing). A link or anything but a regular
    // file under that name is neither followed nor waited on: the lock is then not held.
    FolderLock(const std::string& folder, const std::string& lockName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return held_; }

  private:
    std::string path_;
    std::intptr_t handle_ = -1; // the system's descriptor or handle
    bool held_ = false;
};

} // namespace alt::platform
