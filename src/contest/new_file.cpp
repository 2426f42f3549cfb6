/*
 * Writes the data to a temporary file beside the target, flushes it to disk and only then gives it
 * the wanted name, in a step that fails when the name exists. The early check in WriteNewFile
 * merely saves work; PlaceUnlessTaken is what decides between two writers. On failure the
 * temporary file is unlinked.
 */
#include "contest/new_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace alt::contest {

namespace {

bool WriteAll(int fd, std::span<const uint8_t> data) {
    const uint8_t* at = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t written = ::write(fd, at, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The mask can only be read by setting it. mkostemp makes files with mode 0600; with a mask of 022
// this gives 0644 instead.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Gives the finished temporary file its name unless the name is taken: a rename that refuses to
// replace, or where the file system has none, a hard link.
NewFileOutcome PlaceUnlessTaken(const std::string& temporary, const std::string& path) {
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return NewFileOutcome::Written;
    if (errno == EEXIST) return NewFileOutcome::NameTaken;
    // These three errors are taken to mean that a rename without replacing is not supported here,
    // so the link is tried.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return NewFileOutcome::CannotWrite;
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return NewFileOutcome::Written;
    }
    return errno == EEXIST ? NewFileOutcome::NameTaken : NewFileOutcome::CannotWrite;
}

} // namespace

NewFileOutcome WriteNewFile(const std::string& path, std::span<const uint8_t> data) {
    if (path.empty()) return NewFileOutcome::CannotWrite;
    struct stat existing {};
    // lstat does not follow links, so even a link leading nowhere counts as a taken name.
    if (::lstat(path.c_str(), &existing) == 0) return NewFileOutcome::NameTaken;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return NewFileOutcome::CannotWrite;
    const bool written = ::fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return NewFileOutcome::CannotWrite;
    }
    const NewFileOutcome outcome = PlaceUnlessTaken(temporary, path);
    if (outcome != NewFileOutcome::Written) ::unlink(temporary.c_str());
    return outcome;
}

} // namespace alt::contest
