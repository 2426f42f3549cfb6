/*
 * Turns messages into log lines and passes them to a sink one at a time. The text a LineWriter
 * collects goes, when that object is destroyed, to the installed Logger, which puts time, category
 * and level before it and hands the line to its Sink under a mutex. Levels are checked before this
 * path: Logger::Write itself writes whatever it is given. The same name tables serve the words in
 * the lines and the parsing of level settings.
 */
#include "core/log.h"

#include <atomic>
#include <cstdio>
#include <ostream>

namespace alt::log {

const char* CategoryWord(Category category) {
    for (const auto& entry : kCategoryNames)
        if (entry.category == category) return entry.name;
    return "?";
}

const char* LevelWord(Level level) {
    for (const auto& entry : kLevelNames)
        if (entry.level == level) return entry.name;
    return "?";
}

std::string CategoryWords() {
    std::string words;
    for (const auto& entry : kCategoryNames)
        words += (words.empty() ? "" : ", ") + std::string(entry.name);
    return words;
}

std::string LevelWords() {
    std::string words;
    for (const auto& entry : kLevelNames)
        words += (words.empty() ? "" : ", ") + std::string(entry.name);
    return words;
}

bool Levels::AnyOn() const {
    for (Level level : of)
        if (level != Level::Off) return true;
    return false;
}

// Parts are applied to a local copy, so one wrong part leaves `levels` empty even if earlier parts
// were good. An empty spec or a trailing comma gives an empty part, which is refused with an empty
// badWord: test `levels`, not badWord.
ParsedLevels ParseLevels(std::string_view spec) {
    ParsedLevels result;
    Levels levels;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = spec.find(',', start);
        const std::string_view part =
            spec.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const std::size_t equals = part.find('=');
        const std::optional<Level> level = [&]() -> std::optional<Level> {
            if (equals == std::string_view::npos) return std::nullopt;
            for (const auto& entry : kLevelNames)
                if (part.substr(equals + 1) == entry.name) return entry.level;
            return std::nullopt;
        }();
        const std::string_view name = part.substr(0, equals);
        bool known = false;
        if (level) {
            for (const auto& entry : kCategoryNames) {
                // No break here, since "all" has to match every entry.
                if (name == "all" || name == entry.name) {
                    levels[entry.category] = *level;
                    known = true;
                }
            }
        }
        if (!known) {
            result.badWord = std::string(part);
            return result;
        }
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    result.levels = levels;
    return result;
}

StreamSink::StreamSink(std::ostream& out, std::function<void()> onFailure)
    : out_(out), onFailure_(std::move(onFailure)) {}

void StreamSink::Write(std::string_view line) {
    if (failed_) return;
    out_ << line << '\n';
    out_.flush();
    // The stream is tested after the flush, because a buffered write may fail only then.
    if (!out_) {
        failed_ = true;
        if (onFailure_) onFailure_();
    }
}

Logger::Logger(const Levels& levels, Sink& sink, bool protocol)
    : levels_(levels), sink_(sink), protocol_(protocol), start_(std::chrono::steady_clock::now()) {}

void Logger::Write(Category category, Level level, std::string_view message) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    char time[32];
    std::snprintf(time, sizeof time, "%10.3f", ms);
    std::string line;
    // The prefix takes at most 10 + 1 + 7 + 1 + 7 + 2 = 28 characters until the time outgrows its
    // ten columns.
    line.reserve(message.size() + 32);
    line.append(time).append(" ").append(CategoryWord(category)).append(" ").append(LevelWord(level));
    line.append(": ");
    // One line per entry: a line end inside a message (a problem's detail) would start a false one.
    for (const char c : message)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    WriteRaw(line);
}

void Logger::WriteRaw(std::string_view line) {
    // The sink's failure callback also runs under this lock, which is not recursive, so it must
    // not log through the same logger.
    const std::lock_guard<std::mutex> lock(mutex_);
    sink_.Write(line);
}

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

namespace {
std::atomic<Logger*> installed{nullptr};
}

void Install(Logger* logger) {
    // Release here pairs with acquire in Installed, so a thread that sees the pointer also sees
    // the constructed Logger. Ownership stays with the caller.
    installed.store(logger, std::memory_order_release);
}

Logger* Installed() {
    return installed.load(std::memory_order_acquire);
}

LineWriter::~LineWriter() {
    // Looked up again, as the logger may have been removed since the level check.
    if (Logger* logger = Installed()) logger->Write(category_, level_, text_.str());
}

} // namespace alt::log
