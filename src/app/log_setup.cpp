/*
 * Turns the command line's and the environment's wishes into an installed logger. Start settles
 * the level words, parses them, checks and opens the file, then builds sink and logger in that
 * order, since each refers to the one before. The object it returns owns all three, so the caller
 * keeps it for as long as logging should last; its destructor takes the logger out again.
 */
#include "app/log_setup.h"

#include <cstdlib>
#include <iostream>

#include "core/texts.h"
#include "files/checked_file.h"
#include "platform/file_system.h"
#include "platform/log_file.h"

namespace alt::app {

namespace {

constexpr TextPair kLogWordsNotUnderstood{TextId::LogSetupLogWordsNotUnderstood};
constexpr TextPair kLogWordsForm{TextId::LogSetupLogWordsForm};
constexpr TextPair kLogWordsLevels{TextId::LogSetupLogWordsLevels};

} // namespace

std::optional<std::unique_ptr<LogSetup>> LogSetup::Start(const LogRequest& request, const char* program,
                                                         const std::function<Language()>& language,
                                                         std::ostream& err, int& exitStatus) {
    std::optional<std::string> words = request.levels;
    const char* from = "--log-level";
    if (!words) {
        const char* variable = std::getenv(kLogVariable);
        // An empty variable counts as unset, whereas an empty option would still go to the parser.
        if (variable != nullptr && *variable != '\0') {
            words = variable;
            from = kLogVariable;
        }
    }
    log::Levels levels;
    if (words) {
        const log::ParsedLevels parsed = log::ParseLevels(*words);
        if (!parsed.levels) {
            const Language lang = language();
            err << program << ": " << from << ": " << Tr(kLogWordsNotUnderstood, lang) << "\""
                << parsed.badWord << "\"" << Tr(kLogWordsForm, lang) << log::CategoryWords() << ", all"
                << Tr(kLogWordsLevels, lang) << log::LevelWords() << "\n";
            exitStatus = 2;
            return std::nullopt;
        }
        levels = *parsed.levels;
    }
    // Nothing asked: no logger, and not a line formatted anywhere.
    const bool protocolOnly = !words && request.file;
    // A null pointer inside the optional means success with the log off; nullopt means failure.
    // Words that leave everything off end here too, before any file is touched.
    if (!levels.AnyOn() && !protocolOnly) return std::unique_ptr<LogSetup>();

    // The constructor is private, out of make_unique's reach.
    std::unique_ptr<LogSetup> setup(new LogSetup());
    std::ostream* out = &std::cerr;
    if (request.file) {
        const std::string& path = *request.file;
        // The log is an output like any other: a device or FIFO is refused before it is opened (opening
        // a FIFO waits for a reader; writing to a device is not what a log is for).
        const auto status = platform::StatusOf(path);
        // No status is no refusal: the open below then decides.
        if (status && status->kind != platform::FileKind::Regular) {
            err << Tr(files::WriteProblem(files::FileOutcome::NotRegularFile), language()) << path << "\n";
            exitStatus = 1;
            return std::nullopt;
        }
        setup->file_ = platform::OpenLogFile(path);
        if (!setup->file_) {
            err << Tr(text::CannotWriteFile, language()) << path << "\n";
            exitStatus = 1;
            return std::nullopt;
        }
        out = setup->file_.get();
    }
    std::function<void()> onFailure;
    if (request.file) {
        // The path and language are copied because the sink outlives this call; `err` is held by
        // reference and must outlive the sink.
        onFailure = [&err, language, path = *request.file] {
            err << Tr(text::CannotWriteFile, language()) << path << "\n";
        };
    }
    setup->sink_ = std::make_unique<log::StreamSink>(*out, std::move(onFailure));
    setup->logger_ = std::make_unique<log::Logger>(levels, *setup->sink_, protocolOnly);
    log::Install(setup->logger_.get());
    return setup;
}

LogSetup::~LogSetup() {
    // Runs before the members go, so no destroyed logger stays installed. One installed since by
    // someone else is left alone.
    if (log::Installed() == logger_.get()) log::Install(nullptr);
}

} // namespace alt::app
