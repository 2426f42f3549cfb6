#pragma once
// Word from the system that something in a folder changed: a name made, removed or renamed, a file
// written, its size, time or attributes set. Asking costs next to nothing, so a folder looked at on
// every request need only be looked at when the word came. Where the system cannot tell every change
// (no such service, a network share whose changes made elsewhere are not told), nothing is opened and
// the caller looks at the folder itself.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace alt::platform {

class FolderWatch {
  public:
    // Nothing when this system or the folder's file system gives no such word.
    static std::unique_ptr<FolderWatch> Open(const std::string& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Whether word of a change came since the last Take (or since Open), leaving it there: never waits,
    // and any thread may ask while another takes.
    bool Pending() const;
    // Takes the word that came: a change from now on makes Pending true again. Once the folder itself
    // was removed or renamed, or the word cannot be had any more, Pending stays true. One thread at a time.
    void Take();
    // Whether the word cannot be had any more (see Take): from then on only a look finds a change.
    bool Lost() const { return lost_; }

  private:
    explicit FolderWatch(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_; // the system's descriptor or handle
    std::atomic<bool> lost_{false};
};

// Whether a change of what `path` names is told by the watch of its folder: a plain file known by this
// one name. A symbolic link, a file of several names (a change through another is told to that
// name's folder) or a folder (a change inside it is told to it alone) are not.
bool WatchOfFolderTellsChangesOf(const std::string& path);

} // namespace alt::platform
