/*
 * Writes a timestamped, line-by-line text record of the frames exchanged with the device, either
 * to a stream or into the program's logger. Written, Read and Note each shape a tail or a
 * direction mark and pass through Line, which adds the elapsed time and the hex bytes, and then
 * Put, which picks the destination. After a stream write fails, later lines are dropped.
 */
#include "link/protocol_log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace alt::link {

std::string HexBytes(const uint8_t* bytes, uint32_t length) {
    std::string text;
    // Each byte takes two digits and a separating space, so three characters per byte are enough.
    text.reserve(length * 3);
    static const char* digits = "0123456789ABCDEF";
    for (uint32_t i = 0; i < length; ++i) {
        if (i > 0) text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

namespace {
std::string OpeningLine() {
    const std::time_t now = std::time(nullptr);
    char stamp[64] = {};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    return std::string("# altimeter protocol log opened ") + stamp + "; times in ms since then";
}
} // namespace

ProtocolLog::ProtocolLog(std::ostream& out) : out_(&out), start_(std::chrono::steady_clock::now()) {
    *out_ << OpeningLine() << "\n";
}

ProtocolLog::ProtocolLog(log::Logger& logger) : logger_(&logger), start_(std::chrono::steady_clock::now()) {
    logger_->WriteRaw(OpeningLine());
}

// The delegated constructor needs the stream before ownership moves, so `file` is dereferenced
// first. Moving the pointer afterwards leaves the stream at the same address, and out_ stays
// valid.
ProtocolLog::ProtocolLog(std::unique_ptr<std::ofstream> file) : ProtocolLog(*file) {
    file_ = std::move(file);
}

std::unique_ptr<ProtocolLog> ProtocolLog::OpenFile(const std::string& path) {
    // The name is UTF-8 on every system; Windows opens it by its wide name, where a Polish letter stays.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    auto file = std::make_unique<std::ofstream>(name, std::ios::out | std::ios::trunc);
    if (!*file) return nullptr;
    return std::unique_ptr<ProtocolLog>(new ProtocolLog(std::move(file)));
}

void ProtocolLog::Line(const char* direction, const uint8_t* bytes, uint32_t length,
                       const std::string& tail) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    char time[32];
    std::snprintf(time, sizeof time, "%10.3f", ms);
    // Only the stream path sets this flag; a log kept by the logger never stops here.
    if (failed_) return;
    Put(std::string(time) + ' ' + direction + ' ' + HexBytes(bytes, length) + tail);
}

void ProtocolLog::Put(const std::string& line) {
    // The program's log reports its own failures.
    if (logger_ != nullptr) {
        logger_->WriteRaw(line);
        return;
    }
    *out_ << line << '\n';
    // Flushing each line makes a write error show up at the line that caused it, and keeps the
    // record current if the program dies.
    out_->flush();
    if (!*out_) {
        // Set before the handler runs, so a handler that logs a note returns early in Line instead
        // of coming back here.
        failed_ = true;
        if (onFailure_) onFailure_();
    }
}

void ProtocolLog::Written(const uint8_t* bytes, uint32_t length, uint32_t status) {
    Line("->", bytes, length,
         status == 0 ? std::string() : "  (write status " + std::to_string(status) + ")");
}

void ProtocolLog::Read(const uint8_t* bytes, uint32_t length, uint32_t asked, uint32_t status) {
    // Two bytes received out of eight asked for give "  [2/8]", which makes a short read visible.
    std::string tail = "  [" + std::to_string(length) + "/" + std::to_string(asked) + "]";
    if (status != 0) tail += " (read status " + std::to_string(status) + ")";
    Line("<-", bytes, length, tail);
}

void ProtocolLog::Note(const std::string& line) {
    Line("##", nullptr, 0, line);
}

} // namespace alt::link
