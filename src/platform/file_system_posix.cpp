/*
 * Answers questions about files and folders with single POSIX calls and turns their results into
 * the platform-neutral types. A failed call becomes an empty optional, false or an outcome value,
 * and errno itself is not passed on. No state is kept between calls, so an answer holds only for
 * the moment it was asked.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace alt::platform {

namespace {

FileStatus StatusFrom(const struct stat& info) {
    FileStatus status;
    status.kind = S_ISREG(info.st_mode)   ? FileKind::Regular
                  : S_ISDIR(info.st_mode) ? FileKind::Folder
                                          : FileKind::Other;
    status.size = static_cast<std::uint64_t>(info.st_size);
    status.modified = info.st_mtime;
    status.modifiedNanoseconds = static_cast<std::uint32_t>(info.st_mtim.tv_nsec);
    return status;
}

} // namespace

std::optional<FileStatus> StatusOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return StatusFrom(info);
}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // An inode number is unique only within one file system, so the device number goes with it.
    // Two hard links to one file compare equal.
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileIdentity> IdentityOfStandardInput() {
    struct stat info {};
    // Asks the descriptor, as redirected input has no name here; the result compares with that of
    // IdentityOf.
    if (::fstat(STDIN_FILENO, &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool FolderAllows(const std::string& path, FolderAccess access) {
    // A folder is entered through its execute permission.
    return ::access(path.c_str(), (access == FolderAccess::List ? R_OK : W_OK) | X_OK) == 0;
}

std::optional<std::vector<std::string>> FolderEntries(const std::string& path) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells them apart. A
        // value left from an earlier call would make a normal end look like a failure.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) {
            if (errno != 0) return std::nullopt;
            break;
        }
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

MakeFolderOutcome MakeFolder(const std::string& path) {
    // The process's umask takes from 0777 what a new folder should not allow.
    if (::mkdir(path.c_str(), 0777) == 0) return MakeFolderOutcome::Ready;
    // Kept now, because the stat inside StatusOf may overwrite errno.
    const int error = errno;
    const auto status = StatusOf(path);
    // Any mkdir error is accepted when the folder is there. A regular file of that name gives
    // EEXIST and ends as Failed.
    if (status && status->kind == FileKind::Folder) return MakeFolderOutcome::Ready;
    return error == EACCES || error == EROFS ? MakeFolderOutcome::NotPermitted : MakeFolderOutcome::Failed;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

} // namespace alt::platform
