/*
 * Reads a whole file into a string sized from the file's own size, and refuses one that is over
 * the limit or grows during the read.
 */
#include "contest/small_file.h"

#include "core/log.h"
#include "platform/input_file.h"

namespace alt::contest {

std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t limit, bool* tooLarge) {
    platform::InputFile file(path);
    // Cleared before the first return, so that true means the size limit and no other failure.
    if (tooLarge) *tooLarge = false;
    if (file.Opened() != platform::FileOutcome::Done) {
        ALT_LOG(Contest, Debug) << "not read: " << log::FileName(path);
        return std::nullopt;
    }
    if (file.Size() > limit) {
        ALT_LOG(Contest, Warning) << "too large to read (" << file.Size()
                                  << " bytes): " << log::FileName(path);
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    // One byte more than the size, so that a file grown meanwhile is seen as cut off and refused.
    std::string bytes(static_cast<std::size_t>(file.Size()) + 1, '\0');
    std::size_t got = 0;
    // A read may give fewer bytes than asked for, so it is repeated until the end of the file or a
    // full buffer.
    while (got < bytes.size()) {
        const std::ptrdiff_t n = file.Read(bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            ALT_LOG(Contest, Warning) << "read failed: " << log::FileName(path);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > file.Size()) {
        ALT_LOG(Contest, Warning) << "grew while it was read: " << log::FileName(path);
        return std::nullopt;
    }
    // Drops the spare byte, and the zeros left over if the file gave less than its size.
    bytes.resize(got);
    ALT_LOG(Contest, Debug) << "read " << log::FileName(path) << " (" << got << " bytes)";
    return bytes;
}

} // namespace alt::contest
