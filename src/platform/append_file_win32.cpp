/*
 * Appends through a C runtime descriptor: the name's attributes are checked first, then the file's
 * end is noted, the block written and flushed, and a failure is undone by cutting back to that
 * end.
 */
#include "platform/append_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

FileOutcome AppendToFile(const std::string& path, std::span<const uint8_t> data, const WriteCalls& calls) {
    const std::wstring wide = Wide(path);
    // A reparse point (a link) under the name is not written through.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // A missing file gives INVALID_FILE_ATTRIBUTES, which has every bit set; without the first
    // test it would be refused here instead of created below.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
        return FileOutcome::NotRegularFile;
    const int fd = ::_wopen(wide.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    if (fd < 0) return FileOutcome::Failed;
    const __int64 before = ::_lseeki64(fd, 0, SEEK_END);
    if (before < 0) {
        ::_close(fd);
        return FileOutcome::Failed;
    }
    const std::ptrdiff_t written = calls.write(fd, data.data(), data.size());
    bool done = written == static_cast<std::ptrdiff_t>(data.size()) && calls.fsync(fd) == 0;
    // With 100 bytes before and 30 of 50 written, the file goes back to 100.
    if (!done && ::_chsize_s(fd, before) == 0) (void)::_commit(fd);
    if (::_close(fd) != 0) done = false;
    return done ? FileOutcome::Done : FileOutcome::Failed;
}

} // namespace alt::platform
