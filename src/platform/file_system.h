#pragma once
// Files and folders as the operating system keeps them: what a name is, whether a folder lets the
// program in, what it holds, how a folder is made. Names are UTF-8 text with '/' between folders.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace alt::platform {

enum class FileOutcome {
    Done,
    NotRegularFile, // a device, FIFO, folder or socket: neither read nor replaced
    Failed,         // cannot be opened, read, written, flushed or renamed
};

enum class FileKind { Regular, Folder, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    std::uint64_t size = 0;
    std::time_t modified = 0;
    std::uint32_t modifiedNanoseconds = 0; // within that second, where the file system keeps it
};

// What `path` names, links followed; nothing when it does not exist or cannot be reached.
std::optional<FileStatus> StatusOf(const std::string& path);

// The file a name leads to, so that two names of one file are told from two files.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOf(const std::string& path);
std::optional<FileIdentity> IdentityOfStandardInput();

enum class FolderAccess {
    List,  // read its names and open what is in it
    Write, // make, rename and remove files in it
};
bool FolderAllows(const std::string& path, FolderAccess access);

// The names in a folder ("." and ".." left out), in no particular order; nothing when it cannot be
// read to its end.
std::optional<std::vector<std::string>> FolderEntries(const std::string& path);

enum class MakeFolderOutcome {
    Ready,        // made, or there already (perhaps made by another window meanwhile)
    NotPermitted, // the parent refuses new names or is read-only
    Failed,
};
// Makes one folder (its parent must exist) with the permissions a new folder usually gets.
MakeFolderOutcome MakeFolder(const std::string& path);

// Removes a file's name (a link itself, not its target); false when it could not be removed.
bool RemoveFile(const std::string& path);

} // namespace alt::platform
