// altimetr-cli serve: the contest's standings over HTTP, for a field without a web server.
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <ostream>
#include <thread>

#include "app/cli.h"
#include "app/cli_standings.h"
#include "app/results_server.h"
#include "app/terminal_text.h"
#include "commands/contest_standings.h"
#include "contest/contest_folder.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Runs an HTTP server for one contest folder until SIGINT or SIGTERM arrives. RunServe reads the
// folder once as a check, blocks both signals, binds the address, and then runs the server on a
// thread of its own while the calling thread waits for signals and passes a stop on. The signal
// mask is put back on each way out that follows the blocking, so the caller gets its thread back
// as it was.
int RunServe(Args& args, std::ostream& out, std::ostream& err);

const Command kServe{
    "serve", "serve DIR [--listen ADDR:PORT]",
    "Serves the standings of the contest folder DIR to browsers until Ctrl+C (or SIGTERM): / is the page\n"
    "that `publish` writes and /results.json the ranking that `table --ranking --json` prints, both made\n"
    "from one consistent reading of the folder (read again while a file changes under it) and made again\n"
    "only when the folder changed: a request costs a look at the folder's names, sizes, times and\n"
    "identities, not a reading, and on a local disc whose folder holds plain files only not even that:\n"
    "the system's change notification says when to look. Nothing else is served (any other path is 404,\n"
    "and no part of a request's path reaches the file system); only GET and HEAD. Each answer is made\n"
    "whole before it is sent. Up to 512 connections are read side by side, and a request reaches one of\n"
    "the threads that answer (one per processor the server may use but the reading one's, at least 2)\n"
    "only once it is whole, so slow clients hold no thread; 64 whole requests wait for one. A connection "
    "carries up to 100 requests one after the other (one sent before the answer\n"
    "to the one before it, or with a body, ends it after its answer); a request is refused when a line of\n"
    "it is over 8 KiB, its line and headers together over 16 KiB, its body over 4 KiB, or it is not whole\n"
    "within 5 s of the connection's accept or of the answer before it; the answer must be taken within\n"
    "5 s.\n\n"
    "  --listen ADDR:PORT   where to listen (default 127.0.0.1:8080, this computer only; [::1]:PORT for\n"
    "                       IPv6). Any other address opens the page to the network it belongs to, which\n"
    "                       the command says on start.",
    RunServe};
const Registrar kRegisterServe(kServe);

const TextPair kServing{TextId::CliServeServing};
const TextPair kHowToStop{TextId::CliServeHowToStop};
const TextPair kOpenToNetwork{TextId::CliServeOpenToNetwork};
const TextPair kOpenToEveryNetwork{TextId::CliServeOpenToEveryNetwork};
const TextPair kCannotListen{TextId::CliServeCannotListen};
const TextPair kStopped{TextId::CliServeStopped};

std::string UrlOf(const ListenAddress& address) {
    const bool v6 = address.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port) +
           "/";
}

int RunServe(Args& args, std::ostream& out, std::ostream& err) {
    const auto listen = args.Option("--listen");
    if (auto problem = args.UsageProblem()) return UsageError(kServe, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kServe, "one contest folder expected", err);
    // Without --listen the default goes through the same parser, so both take one path.
    const auto address = ParseListenAddress(listen.value_or(kDefaultListen));
    if (!address) return UsageError(kServe, "--listen takes ADDR:PORT with a port from 1 to 65535", err);
    const std::string& folder = args.Rest().front();
    const Language language = args.LanguageIndex();

    // The folder is looked at once before listening, so that a mistyped one is said at once.
    if (!ReadStandingsOrSay(folder, language, err)) return kExitFailure;

    // SIGINT and SIGTERM are taken by this thread alone (sigtimedwait below): the server's threads,
    // started after this, inherit the blocked mask, so a signal never lands in the middle of an answer.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Kept so that the mask can be restored exactly, including signals that were blocked before
    // this command ran.
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previousMask);

    // Made only after the signals are blocked, because a thread takes over the mask of the one
    // that starts it.
    ResultsServer server(folder, language);
    std::string problem;
    // Binding happens on this thread, before the listener starts, so a taken port is told with its
    // reason and the serving line is never printed for it.
    if (!server.Bind(*address, problem)) {
        pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
        err << Tr(kCannotListen, language) << TerminalSafe(listen.value_or(kDefaultListen)) << ": " << problem
            << "\n";
        return kExitFailure;
    }
    // These two hosts are the IPv4 and IPv6 wildcards, which stand for every interface of the
    // computer, so they get a text of their own. A loopback address gets no notice.
    if (address->host == "0.0.0.0" || address->host == "::")
        err << Tr(kOpenToEveryNetwork, language) << "\n";
    else if (!IsLoopback(address->host))
        err << Tr(kOpenToNetwork, language) << TerminalSafe(address->host) << "\n";
    // std::endl flushes, so the address shows at once even when out is a pipe; the command may
    // then run for hours.
    out << Tr(kServing, language) << TerminalSafe(UrlOf(*address)) << Tr(kHowToStop, language) << std::endl;

    // finished is atomic because this thread polls it while the listener sets it. served can be a
    // plain bool: it is written before finished and read only after the join.
    std::atomic<bool> finished{false};
    bool served = true;
    std::thread listener([&] {
        served = server.Serve();
        finished = true;
    });
    bool stopping = false;
    while (!finished) {
        // The tick is 100,000,000 ns, a tenth of a second. sigtimedwait gives the signal's number,
        // or -1 when the tick runs out, so the loop also notices a server that ended by itself.
        const timespec tick{0, 100'000'000};
        if (sigtimedwait(&stopSignals, nullptr, &tick) > 0) stopping = true;
        // Asked again on every tick: a stop that came before the server was listening would be lost.
        if (stopping) server.Stop();
    }
    // The thread works on server, served and finished by reference, so it must have ended before
    // any of them is read for the result or destroyed.
    listener.join();
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    if (!served) {
        err << Tr(kCannotListen, language) << TerminalSafe(listen.value_or(kDefaultListen)) << "\n";
        return kExitFailure;
    }
    out << Tr(kStopped, language) << std::endl;
    return kExitOk;
}

} // namespace
} // namespace alt::cli
