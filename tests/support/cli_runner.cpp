/*
 * Starts a program directly with posix_spawn, gathers its standard output and error through two
 * pipes until both close, and then collects its exit status. RunCli splits a command line and
 * passes the words to RunProgram, which builds the arguments and environment, spawns, reads and
 * waits, in that order. The poll timeout doubles as the timer for a requested interrupt. System
 * calls that fail go through Fail, which throws with the text of errno.
 */
#include "support/cli_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace alt::testing {

namespace {

// The caller's environment with the run's home (its cache folder too) and the C locale in place of its own.
// The caller's ALTIMETR_LOG is left out: a developer's log would land in the output the tests read.
std::vector<std::string> Environment(const CliRun& run) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        // Old values must go before new ones are added, since a lookup usually takes the first of
        // two equal names. XDG_DATA_HOME is not set again, so the data folder follows HOME.
        if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "XDG_DATA_HOME" &&
            name != "XDG_CACHE_HOME" && name != "ALTIMETR_CACHE_DIR" && name != "LC_ALL" &&
            name != "ALTIMETR_LOG")
            env.push_back(variable);
    }
    env.push_back("HOME=" + run.home);
    env.push_back("ALTIMETR_CACHE_DIR=" + run.home + "/cache");
    env.push_back("XDG_CONFIG_HOME=" + run.home);
    env.push_back("LC_ALL=C");
    if (run.logVariable) env.push_back("ALTIMETR_LOG=" + *run.logVariable);
    return env;
}

// The pointers lead into `strings`, which must outlive them unchanged; the closing null ends the
// list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

} // namespace

std::vector<std::string> SplitWords(const std::string& commandLine) {
    std::istringstream in(commandLine);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

CliResult RunProgram(const std::string& program, const std::vector<std::string>& words, const CliRun& run) {
    std::array<int, 2> out{}, err{};
    // Close-on-exec keeps these descriptors out of other programs started meanwhile, which would
    // hold the pipes open. The dup2 copies on 1 and 2 lack the flag and survive.
    if (::pipe2(out.data(), O_CLOEXEC) != 0 || ::pipe2(err.data(), O_CLOEXEC) != 0) Fail("pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, run.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> argv{program};
    if (!run.language.empty()) argv.insert(argv.end(), {"--lang", run.language});
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<std::string> env = Environment(run);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, Pointers(argv).data(),
                                      Pointers(env).data());
    // Our write ends are closed along with this; while they stayed open, the reads below would
    // never see the end of a stream.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        // posix_spawn returns its error instead of setting errno, and the closes may change errno,
        // so it is stored last, just before Fail reads it.
        errno = spawned;
        Fail(program.c_str());
    }
    // Nothing is read until this returns, so a callback that waits for the program's end could
    // block on a full pipe.
    if (run.onStart) run.onStart(child);

    // Both streams are read as they come, so that a program that fills one pipe never waits on us.
    CliResult result;
    std::array<pollfd, 2> streams{{{out[0], POLLIN, 0}, {err[0], POLLIN, 0}}};
    std::array<std::string*, 2> into{&result.out, &result.err};
    const auto interruptAt = run.interruptAfter ? std::chrono::steady_clock::now() + *run.interruptAfter
                                                : std::chrono::steady_clock::time_point::max();
    // Starts true when no interrupt is wanted, which leaves the timeout at -1, a wait without
    // limit.
    bool interrupted = !run.interruptAfter;
    int open = 2;
    while (open > 0) {
        int timeout = -1;
        if (!interrupted) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                interruptAt - std::chrono::steady_clock::now());
            // A moment already past gives 0, not a negative number, which poll would take as
            // waiting for ever.
            timeout = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        const int ready = ::poll(streams.data(), streams.size(), timeout);
        if (ready < 0 && errno != EINTR) Fail("poll");
        // Zero means the time ran out with no stream ready. SIGINT goes out once, and later rounds
        // wait for the streams alone.
        if (ready == 0 && !interrupted) {
            ::kill(child, SIGINT);
            interrupted = true;
            continue;
        }
        for (std::size_t i = 0; i < streams.size(); ++i) {
            // Any event counts, not just POLLIN, because a closed pipe may report only a hang-up.
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(streams[i].fd);
                // poll skips negative descriptors, so the other stream can go on alone until
                // `open` reaches 0.
                streams[i].fd = -1;
                --open;
            }
        }
    }

    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) Fail("waitpid");
    }
    // An exit with 3 gives 3; death by a signal gives -1, but a program that catches SIGINT and
    // exits keeps its own status.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

CliResult RunCli(const std::string& commandLine, const CliRun& run) {
    return RunProgram(ALTIMETR_CLI, SplitWords(commandLine), run);
}

} // namespace alt::testing
