#pragma once
// Runs altimetr-cli as a script would, and hands back what it printed and its exit status. Every CLI
// test goes through here, so that each starts the program the same way: no shell, a private home
// whose settings are thrown away with the test, the C locale, and nothing typed unless asked.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace alt::testing {

struct CliResult {
    int status = -1; // the exit status; -1 when a signal ended the program
    std::string out, err;
};

// How a test runs the program. `home` is HOME and XDG_CONFIG_HOME of the run, and its .local/share the
// data folder: the user's own settings are never read or written. `language` comes first on the
// command line as "--lang LANGUAGE" (a later --lang of the test wins); empty: the stored language. `input` is
// the file read on standard input; /dev/null by default, so that a question is answered no. With
// `interruptAfter`, Ctrl+C comes that long after the start, as a user at the terminal would press it.
struct CliRun {
    explicit CliRun(std::string homeFolder, std::string inputFile = "/dev/null")
        : home(std::move(homeFolder)), input(std::move(inputFile)) {}
    CliRun& StoredLanguage() {
        language.clear();
        return *this;
    }
    CliRun& LogVariable(std::string words) {
        logVariable = std::move(words);
        return *this;
    }
    CliRun& InterruptAfter(std::chrono::milliseconds delay) {
        interruptAfter = delay;
        return *this;
    }

    // Hands the program's process id, once it runs, to a test that stops it itself (a server runs
    // until Ctrl+C: the test signals it from another thread when it is done with it).
    CliRun& OnStart(std::function<void(int pid)> started) {
        onStart = std::move(started);
        return *this;
    }

    std::string home;
    std::string input;
    std::string language = "en";
    std::optional<std::string> logVariable; // ALTIMETR_LOG of the run; never the caller's own
    std::optional<std::chrono::milliseconds> interruptAfter;
    std::function<void(int pid)> onStart;
};

// The program's words split at blanks: test paths hold none, and no quoting is needed.
std::vector<std::string> SplitWords(const std::string& commandLine);

// Runs `program` with `words` and waits for it.
CliResult RunProgram(const std::string& program, const std::vector<std::string>& words, const CliRun& run);

// Runs the altimetr-cli the tests were built against with the words of `commandLine`.
CliResult RunCli(const std::string& commandLine, const CliRun& run);

} // namespace alt::testing
