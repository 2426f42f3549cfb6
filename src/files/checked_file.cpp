/*
 * Opens inputs by name or from standard input, reads them into memory up to a limit, and picks the
 * message for a failure. Opening and comparing identities both treat "-" as standard input, so a
 * name means the same source in either. The outcome of a read or write leads to a text pair, after
 * which the caller puts the file's name.
 */
#include "files/checked_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/log.h"
#include "platform/file_system.h"

namespace alt::files {

namespace {

platform::InputFile Open(const std::string& path) {
    if (path == kStandardInput) return platform::InputFile(platform::InputFile::StandardInput{});
    return platform::InputFile(path);
}

std::optional<platform::FileIdentity> Identity(const std::string& path) {
    return path == kStandardInput ? platform::IdentityOfStandardInput() : platform::IdentityOf(path);
}

} // namespace

InputFile::InputFile(const std::string& path) : file_(Open(path)) {}

FileOutcome ReadInput(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes) {
    InputFile input(path);
    if (input.Opened() != FileOutcome::Done) {
        // A file that is not there (a flight's sidecar not yet written) is no problem of its own.
        if (input.Opened() == FileOutcome::NotRegularFile) {
            ALT_LOG(Files, Warning) << "not a regular file: " << log::FileName(path);
        } else if (log::Enabled(log::Category::Files, log::Level::Debug) && !platform::StatusOf(path)) {
            ALT_LOG(Files, Debug) << "no file " << log::FileName(path);
        } else {
            ALT_LOG(Files, Warning) << "cannot open: " << log::FileName(path);
        }
        return input.Opened();
    }
    // The buffer grows with what arrives: a short file never costs the room of the longest one.
    constexpr std::size_t kChunk = 16 * 1024;
    std::vector<uint8_t> data;
    // Reaching the limit also ends in Done, so a caller cannot tell an input of exactly `limit`
    // bytes from a longer one. With a limit of 20000 the first request is for 16384 bytes and, if
    // filled, the next for 3616.
    while (data.size() < limit) {
        const std::size_t got = data.size();
        data.resize(std::min(limit, got + kChunk));
        const std::ptrdiff_t n = input.Read(data.data() + got, data.size() - got);
        // Tested before the cast below, which would turn -1 into a huge size.
        if (n < 0) {
            ALT_LOG(Files, Warning) << "read failed: " << log::FileName(path);
            return FileOutcome::Failed;
        }
        // Cuts off the room a short read left unfilled; only a read of 0 bytes means the end.
        data.resize(got + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    ALT_LOG(Files, Debug) << "read " << log::FileName(path) << " (" << data.size() << " bytes)";
    // The caller's vector is touched only here, so a failed open or read leaves its old content.
    bytes = std::move(data);
    return FileOutcome::Done;
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto first = Identity(a);
    // Without the first test, two names that both have no identity would compare equal as empty
    // optionals.
    return first && first == Identity(b);
}

// Every outcome but NotRegularFile, even Done, gives CannotOpenFile, so ask only after a failure.
const TextPair& ReadProblem(FileOutcome outcome) {
    return outcome == FileOutcome::NotRegularFile ? text::InputNotRegular : text::CannotOpenFile;
}

const TextPair& WriteProblem(FileOutcome outcome) {
    return outcome == FileOutcome::NotRegularFile ? text::OutputNotRegular : text::CannotWriteFile;
}

} // namespace alt::files
