#pragma once
// The program's log: a judge whose contest misbehaves turns it on and sends one file. Lines have a
// category (the layer that writes them) and a level; a category writes the lines of its level and the
// ones above it. Off unless asked for, and cheap then: ALT_LOG checks the level before anything is
// formatted.
//
//   ALT_LOG(Contest, Info) << "read " << path;
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace alt::log {

enum class Category : uint8_t { Link, Config, Contest, Files, Update, Ui };
inline constexpr std::size_t kCategoryCount = 6;

// Off writes nothing; Trace is the most detailed (the link's protocol log: every frame in hex).
enum class Level : uint8_t { Off, Error, Warning, Info, Debug, Trace };

struct CategoryName {
    Category category;
    const char* name;
};
inline constexpr std::array<CategoryName, kCategoryCount> kCategoryNames{{
    {Category::Link, "link"},
    {Category::Config, "config"},
    {Category::Contest, "contest"},
    {Category::Files, "files"},
    {Category::Update, "update"},
    {Category::Ui, "ui"},
}};

struct LevelName {
    Level level;
    const char* name;
};
inline constexpr std::array<LevelName, 6> kLevelNames{{
    {Level::Off, "off"},
    {Level::Error, "error"},
    {Level::Warning, "warning"},
    {Level::Info, "info"},
    {Level::Debug, "debug"},
    {Level::Trace, "trace"},
}};

const char* CategoryWord(Category category);
const char* LevelWord(Level level);
// "link, config, ..." and "off, error, ...", for the messages that list them.
std::string CategoryWords();
std::string LevelWords();

// The level of each category.
struct Levels {
    std::array<Level, kCategoryCount> of{}; // all Off

    Level& operator[](Category c) { return of[static_cast<std::size_t>(c)]; }
    Level operator[](Category c) const { return of[static_cast<std::size_t>(c)]; }
    bool AnyOn() const;
};

struct ParsedLevels {
    std::optional<Levels> levels; // nothing when a word is wrong
    std::string badWord;          // the first wrong part, as written
};

// "CATEGORY=LEVEL[,CATEGORY=LEVEL...]"; "all" names every category. Later parts win, so
// "all=info,link=trace" is everything at info and the link at trace. Words are lower case.
ParsedLevels ParseLevels(std::string_view spec);

// Where the lines go: one whole line at a time, without its line end.
class Sink {
  public:
    virtual ~Sink() = default;
    virtual void Write(std::string_view line) = 0;
};

// Writes to a stream the caller keeps alive (standard error, a file), flushed after every line, so
// that a crash loses nothing written before it. `onFailure` runs once, on the first line the stream
// refused (a full disc): the log is incomplete from there on.
class StreamSink : public Sink {
  public:
    explicit StreamSink(std::ostream& out, std::function<void()> onFailure = {});
    void Write(std::string_view line) override;

  private:
    std::ostream& out_;
    std::function<void()> onFailure_;
    bool failed_ = false;
};

class Logger {
  public:
    // `protocol` turns the link's protocol log on without any other line: what `--log FILE` alone has
    // always written.
    Logger(const Levels& levels, Sink& sink, bool protocol = false);

    bool Enabled(Category category, Level level) const {
        return level != Level::Off && level <= levels_[category];
    }
    // Whether the frames to and from the altimeter are written.
    bool ProtocolOn() const { return protocol_ || Enabled(Category::Link, Level::Trace); }

    // "    12.345 contest info: message", the time in ms since the logger started.
    void Write(Category category, Level level, std::string_view message);
    // A line in its own form (the protocol log's), as it is.
    void WriteRaw(std::string_view line);

  private:
    Levels levels_;
    Sink& sink_;
    bool protocol_;
    std::chrono::steady_clock::time_point start_;
    std::mutex mutex_; // the results server writes from several threads
};

// The one logger of the process (of each module: the device module is handed the program's). Null,
// the default, is off.
void Install(Logger* logger);
Logger* Installed();

inline bool Enabled(Category category, Level level) {
    const Logger* logger = Installed();
    return logger != nullptr && logger->Enabled(category, level);
}

// The last part of a path: what a low-level reader logs of a file, whose folder may be the user's own
// (a cache under the home folder); the folders the user named are logged where they are opened.
std::string_view FileName(std::string_view path);

// One line being put together; written when it goes out of scope.
class LineWriter {
  public:
    LineWriter(Category category, Level level) : category_(category), level_(level) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;
    ~LineWriter();
    std::ostream& Stream() { return text_; }

  private:
    Category category_;
    Level level_;
    std::ostringstream text_;
};

// Installs `logger` for a scope and puts back what was there (tests, a command run inside another).
class ScopedLogger {
  public:
    explicit ScopedLogger(Logger* logger) : previous_(Installed()) { Install(logger); }
    ~ScopedLogger() { Install(previous_); }
    ScopedLogger(const ScopedLogger&) = delete;
    ScopedLogger& operator=(const ScopedLogger&) = delete;

  private:
    Logger* previous_;
};

} // namespace alt::log

// Nothing after `<<` is evaluated when the category's level is below `level`.
#define ALT_LOG(category, level)                                                                             \
    if (!::alt::log::Enabled(::alt::log::Category::category, ::alt::log::Level::level)) {                    \
    } else                                                                                                   \
        ::alt::log::LineWriter(::alt::log::Category::category, ::alt::log::Level::level).Stream()
