#pragma once
// altimetr-cli: each command lives in its own cli_<name>.cpp and registers itself here.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"

namespace alt::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // a file, device or protocol failure
inline constexpr int kExitUsage = 2;

// The words after the command name, with the common options already taken out.
class Args {
  public:
    Args(std::vector<std::string> words, Language languageIndex);

    // Takes "--name" out of the words; true when it was there.
    bool Flag(const std::string& name);
    // Takes "--name VALUE" or "--name=VALUE" out of the words. A "--name" that ends the line has no value:
    // nothing is returned, the word stays, and UsageProblem() says so.
    std::optional<std::string> Option(const std::string& name);
    // Takes out "--name" alone or "--name=VALUE"; nothing when absent, an empty text when bare.
    std::optional<std::string> OptionalValue(const std::string& name);
    // What is left, in order; an unknown "--option" left here is a usage error.
    const std::vector<std::string>& Rest() const { return words_; }
    // Returns the first word starting with "--" that no command took, if any.
    std::optional<std::string> UnknownOption() const;
    // What is wrong with the options once a command took its own: "missing value for --temp" or
    // "unknown option --bogus"; nothing when all is well.
    std::optional<std::string> UsageProblem() const;

    Language LanguageIndex() const { return languageIndex_; }

  private:
    std::vector<std::string> words_;
    std::optional<std::string> missingValue_; // the first option found without its value
    Language languageIndex_;
};

struct Command {
    const char* name;
    const char* usage; // one line: "info FILE [--json] ..."
    const char* help;  // the rest of --help
    int (*run)(Args& args, std::ostream& out, std::ostream& err);
};

void Register(const Command& command);
const std::vector<Command>& Commands();

struct Registrar {
    explicit Registrar(const Command& command) { Register(command); }
};

// Prints "usage: altimetr-cli <usage>" and the help of a command.
void PrintHelp(const Command& command, std::ostream& out);
// Reports a usage error on err and returns kExitUsage.
int UsageError(const Command& command, const std::string& problem, std::ostream& err);

} // namespace alt::cli
