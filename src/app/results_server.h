#pragma once
// The standings of a contest folder served over HTTP to phones and boards on the field: "/" is the
// page `publish` writes; "/results.json" the ranking `table --ranking --json` prints. Both come from
// one consistent reading of the folder and are made again only when its fingerprint changed. Nothing else:
// any other path is 404 and no part of a path ever reaches the file system; only GET and HEAD. Each answer is
// made whole in memory before a byte of it is sent.
//
// A field's network is not to be trusted, so everything a client can hold is bounded: the connections
// being read, the threads that answer and the requests waiting for one, the size of a request (each
// header line, all of them together, its body), how long it may take to arrive (from the connection's
// accept, or from the answer before it on a kept connection) and how long its answer may take to be
// taken. A request is read side by side with the others and reaches a thread only once it is whole, so
// slow clients never hold the threads.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/language.h"

namespace alt::cli {

struct ListenAddress {
    std::string host; // a name or a numeric address, IPv6 without brackets
    int port = 0;
};

inline constexpr const char* kDefaultListen = "127.0.0.1:8080";

// "ADDR:PORT" or "[IPv6]:PORT"; nothing when it is neither or the port is not 1 to 65535.
std::optional<ListenAddress> ParseListenAddress(const std::string& text);
// Whether only this computer reaches the address (127.0.0.0/8, ::1, localhost).
bool IsLoopback(const std::string& host);

struct ServeLimits {
    // Requests answered at once; 0: one thread for each processor the server may run on but the one the
    // reading thread takes, and at least 2 (more threads than processors only queue each other).
    std::size_t threads = 0;
    std::size_t waiting = 64;   // whole requests waiting for a thread; beyond, none more is read
    std::size_t reading = 512;  // connections whose request is arriving; beyond, none is accepted
    std::size_t maxBody = 4096; // a GET carries no body worth more
    // The whole request (line, headers up to 16 KiB, body) must arrive within this from the
    // connection's accept, or from the answer before it on the same connection.
    std::chrono::milliseconds requestTime{5000};
    // Requests one connection may bring, one after the other (a request sent before the answer to the
    // one before it, or with a body, ends the connection after its answer).
    std::size_t requestsPerConnection = 100;
    std::chrono::milliseconds writeTimeout{5000}; // the whole answer must be taken within this
};

class ResultsServer {
  public:
    ResultsServer(std::string folder, Language language, const ServeLimits& limits = {});
    ~ResultsServer();
    ResultsServer(const ResultsServer&) = delete;
    ResultsServer& operator=(const ResultsServer&) = delete;

    // Takes the address; false with the reason when it cannot.
    bool Bind(const ListenAddress& address, std::string& problem);
    // Answers requests until Stop (from another thread). False when listening failed.
    bool Serve();
    // Ends Serve: no new connection, the answers under way finish. Safe to call before Serve runs, and
    // more than once.
    void Stop();

    // The bytes this server sends on a connection that brought `request` and then closed its side,
    // read as any connection is (what the reading thread would take of it, then the library's parser
    // and the answer): for the fuzz target and tests. Needs no Bind.
    std::string AnswerTo(std::string_view request);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace alt::cli
