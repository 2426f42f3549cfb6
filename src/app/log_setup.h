#pragma once
// The log of a run of either program: `--log-level CATEGORY=LEVEL[,...]` (else the variable
// ALTIMETR_LOG, the same words) says what is written, `--log FILE` where (standard error without it).
// `--log FILE` alone is the link's protocol log, as it always was.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "core/language.h"
#include "core/log.h"

namespace alt::app {

inline constexpr const char* kLogVariable = "ALTIMETR_LOG";

struct LogRequest {
    std::optional<std::string> levels; // --log-level, if given
    std::optional<std::string> file;   // --log, if given
};

class LogSetup {
  public:
    // Installs the run's logger (nothing to install when the log is off). On a problem, says it on `err`
    // after `program` ("altimetr-cli: ...") and returns nothing with `exitStatus` set: 2 for words
    // that are not understood, 1 for a file that cannot be written.
    static std::optional<std::unique_ptr<LogSetup>> Start(const LogRequest& request, const char* program,
                                                          const std::function<Language()>& language,
                                                          std::ostream& err, int& exitStatus);
    ~LogSetup();
    LogSetup(const LogSetup&) = delete;
    LogSetup& operator=(const LogSetup&) = delete;

    log::Logger& Logger() { return *logger_; }

  private:
    LogSetup() = default;

    std::unique_ptr<std::ostream> file_;
    std::unique_ptr<log::StreamSink> sink_;
    std::unique_ptr<log::Logger> logger_;
};

} // namespace alt::app
