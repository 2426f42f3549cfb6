/*
 * Reads an input into memory up to a limit, tells whether two names mean one file, and picks the
 * text for a failed outcome. Open and Identity both take "-" as standard input, so reading and
 * comparing agree on what a name means.
 */
#include "files/checked_file.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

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

// `bytes` is replaced only on Done; after a failure it keeps its old content. An input longer than
// `limit` is cut there and still gives Done.
FileOutcome ReadInput(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes) {
    InputFile input(path);
    if (input.Opened() != FileOutcome::Done) return input.Opened();
    // The buffer grows with what arrives: a short file never costs the room of the longest one.
    constexpr std::size_t kChunk = 16 * 1024;
    std::vector<uint8_t> data;
    while (data.size() < limit) {
        const std::size_t got = data.size();
        // With a limit of 20000 the first pass asks for 16384 bytes, the next for at most 3616.
        data.resize(std::min(limit, got + kChunk));
        const std::ptrdiff_t n = input.Read(data.data() + got, data.size() - got);
        if (n < 0) return FileOutcome::Failed;
        // A read may bring less than asked; without this cut, zeros would stay between the pieces.
        data.resize(got + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    bytes = std::move(data);
    return FileOutcome::Done;
}

bool SameFile(const std::string& a, const std::string& b) {
    const auto first = Identity(a);
    // Two missing files both give an empty optional, and those compare equal, hence the test of
    // `first`.
    return first && first == Identity(b);
}

const TextPair& ReadProblem(FileOutcome outcome) {
    return outcome == FileOutcome::NotRegularFile ? text::InputNotRegular : text::CannotOpenFile;
}

const TextPair& WriteProblem(FileOutcome outcome) {
    return outcome == FileOutcome::NotRegularFile ? text::OutputNotRegular : text::CannotWriteFile;
}

} // namespace alt::files
