// altimetr-cli serve as a browser and a hostile client see it: real HTTP on 127.0.0.1, on a port the
// test finds free, against a contest folder filled from the virtual altimeter.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using Result = alt::testing::CliResult;
using namespace std::chrono_literals;

// Binding to port 0, left by the zeroed address, makes the kernel choose an unused port;
// getsockname then reads which one it was. The socket is closed so that the server can bind the
// same number.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(s);
    return ntohs(address.sin_port);
}

// A client connection; -1 when nothing listens.
int Connect(int port) {
    // Close-on-exec keeps this descriptor out of programs started meanwhile; a copy held there
    // would keep the connection open after close here.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return s;
    ::close(s);
    return -1;
}

void Send(int s, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test process.
        const ssize_t n = ::send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return; // the server may hang up on a request it refuses
        sent += static_cast<std::size_t>(n);
    }
}

// Everything the server sends until it closes the connection, or until `patience` passes without a byte.
std::string ReadAll(int s, std::chrono::milliseconds patience = 20s) {
    std::string got;
    for (;;) {
        pollfd ready{s, POLLIN, 0};
        // The wait starts afresh after each chunk, so patience limits the silence, not the whole
        // answer. Bytes received before a timeout or a reset are still returned.
        if (::poll(&ready, 1, static_cast<int>(patience.count())) <= 0) break;
        char buffer[65536];
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

// One connection for one request. ReadAll ends when the server hangs up, hence the Connection:
// close in the requests; a server that kept the connection would cost the full 20 seconds of
// patience. The answer is empty when nobody listens.
std::string Exchange(int port, const std::string& request) {
    const int s = Connect(port);
    if (s < 0) return {};
    Send(s, request);
    std::string answer = ReadAll(s);
    ::close(s);
    return answer;
}

// The target goes out exactly as given, with no normalising, so dot segments and percent escapes
// reach the server unchanged.
std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// The prefix is nine characters long, so "HTTP/1.1 404 Not Found" gives the three characters at 9,
// 404. An empty or different answer gives 0.
int StatusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

std::string BodyOf(const std::string& answer) {
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

// Runs serve in the background for a test. StartServer fills port_, pid_ and server_; StopServer
// signals pid_ and collects the result from server_, whose validity tells whether a run is still
// to be collected.
class CliServe : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-serve-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "contest");
        for (const char* profile : {"default", "bmp280"}) {
            const Result r =
                Run(std::string("read --simulator=") + profile + " --contest " + Contest() + " --round 1");
            ASSERT_EQ(r.status, 0) << r.err;
        }
        // The markup, ampersand and quotes in the name test the page's escaping. The temporary
        // stream closes at the end of the statement, so the file is complete before a program
        // reads it.
        std::ofstream(dir_ / "contest" / "roster.csv")
            << "competitor,name,class\n101,<b>Zofia</b> & \"Łęcka\",S1B\n103,Jan Nowak,S1B\n";
        std::ofstream(dir_ / "contest" / "contest.json")
            << R"({"format": "altimetr-contest", "version": 1, "name": "Puchar <i>Wisły</i>"})";
        // A page on disk that the server must never hand out in place of the one it makes.
        std::ofstream(dir_ / "contest" / "results.html") << "STALE FILE ON DISK";
    }
    void TearDown() override {
        // Comes before the folder is removed, since the server works on it. This also ends a
        // server left by a test that stopped early, and does nothing when the test already stopped
        // its own.
        StopServer(SIGINT);
        fs::remove_all(dir_);
    }

    Result Run(const std::string& args) {
        return alt::testing::RunCli(args, alt::testing::CliRun(dir_.string()));
    }
    std::string Contest() const { return (dir_ / "contest").string(); }

    // Starts `serve` on a free port and waits until it accepts connections.
    void StartServer(const std::string& language = "en") {
        port_ = FreePort();
        std::promise<int> started;
        auto pid = started.get_future();
        const std::string words =
            "--lang " + language + " serve " + Contest() + " --listen 127.0.0.1:" + std::to_string(port_);
        // launch::async forces a thread: a deferred call would not run until get(), and the wait
        // for the process id below would never end. words is copied because the run outlives this
        // function.
        server_ = std::async(std::launch::async, [this, words, &started] {
            return alt::testing::RunCli(
                words, alt::testing::CliRun(dir_.string()).OnStart([&](int id) { started.set_value(id); }));
        });
        pid_ = pid.get();
        // The process exists but may not listen yet. Up to 300 tries 100 ms apart allow it about
        // 30 seconds.
        for (int tries = 0; tries < 300; ++tries) {
            const int s = Connect(port_);
            if (s >= 0) {
                ::close(s);
                return;
            }
            std::this_thread::sleep_for(100ms);
        }
        FAIL() << "serve does not listen";
    }

    Result StopServer(int signal) {
        // Without this check kill could get the initial pid_ of -1, which signals every process
        // the user may signal. get() below leaves server_ invalid, so a second call returns an
        // empty result.
        if (!server_.valid()) return {};
        ::kill(pid_, signal);
        return server_.get();
    }

    fs::path dir_;
    int port_ = 0;
    int pid_ = -1;
    std::future<Result> server_;
};

TEST_F(CliServe, ServesThePageAndTheRankingAndNothingElse) {
    StartServer();
    const std::string page = Exchange(port_, Get("/"));
    ASSERT_EQ(StatusOf(page), 200) << page;
    EXPECT_NE(page.find("Content-Type: text/html; charset=utf-8"), std::string::npos) << page;
    EXPECT_NE(page.find("&lt;b&gt;Zofia&lt;/b&gt; &amp; &quot;Łęcka&quot;"), std::string::npos) << page;
    EXPECT_NE(page.find("Puchar &lt;i&gt;Wisły&lt;/i&gt;"), std::string::npos) << page;
    EXPECT_EQ(page.find("<b>Zofia"), std::string::npos);
    EXPECT_EQ(page.find("STALE FILE"), std::string::npos);

    const std::string head =
        Exchange(port_, "HEAD / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(StatusOf(head), 200) << head;
    EXPECT_EQ(BodyOf(head), "");

    const std::string json = Exchange(port_, Get("/results.json"));
    ASSERT_EQ(StatusOf(json), 200) << json;
    EXPECT_NE(json.find("Content-Type: application/json"), std::string::npos) << json;
    EXPECT_EQ(BodyOf(json), Run("table " + Contest() + " --ranking --json").out);

    // Paths that name the folder's files, or climb out of it plainly or percent-encoded, reach nothing.
    for (const char* target :
         {"/results.html", "/contest.json", "/roster.csv", "/../contest.json", "/%2e%2e/contest.json",
          "/%2E%2E%2Fcontest.json", "//etc/passwd", "/results.json/..", "/index.html", "/./"}) {
        const std::string answer = Exchange(port_, Get(target));
        EXPECT_EQ(StatusOf(answer), 404) << target << "\n" << answer;
        // This is the format name inside contest.json, so finding it would mean the file's content
        // got out.
        EXPECT_EQ(answer.find("altimetr-contest"), std::string::npos) << target;
        EXPECT_EQ(answer.find("STALE FILE"), std::string::npos) << target;
    }
    for (const char* method : {"POST", "PUT", "DELETE"}) {
        const std::string answer =
            Exchange(port_, std::string(method) +
                                " / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(StatusOf(answer), 405) << method << "\n" << answer;
    }
}

// The page is made once per change of the folder: an unchanged folder (names, sizes, times and
// identities) is looked at, not read again, and any change of it is on the next page.
TEST_F(CliServe, ThePageIsMadeAgainOnlyWhenTheFolderChanged) {
    StartServer();
    const fs::path roster = dir_ / "contest" / "roster.csv";
    std::ofstream(roster) << "competitor,name,class\n101,Anna Alfa,S1B\n103,Jan Nowak,S1B\n";
    const std::string first = BodyOf(Exchange(port_, Get("/")));
    ASSERT_NE(first.find("Anna Alfa"), std::string::npos) << first;

    // The same bytes' count and time, written in place: to a look at the folder, nothing changed. Only
    // a server that read the whole folder for every request would show it.
    const auto time = fs::last_write_time(roster);
    std::fstream(roster, std::ios::in | std::ios::out | std::ios::binary).seekp(26) << "Olga";
    fs::last_write_time(roster, time);
    std::ifstream written(roster);
    ASSERT_NE(std::string(std::istreambuf_iterator<char>(written), {}).find("Olga Alfa"), std::string::npos);
    EXPECT_EQ(BodyOf(Exchange(port_, Get("/"))), first) << "made once, handed out again";

    // A change the folder shows is on the very next page.
    std::ofstream(roster) << "competitor,name,class\n101,Ewa Beta,S1B\n";
    const std::string changed = BodyOf(Exchange(port_, Get("/")));
    EXPECT_NE(changed.find("Ewa Beta"), std::string::npos) << changed;
    EXPECT_NE(BodyOf(Exchange(port_, Get("/results.json"))).find("Ewa Beta"), std::string::npos);
}

// One answer on a kept connection: its head, then as many bytes as its Content-Length says.
std::string ReadOneAnswer(int s) {
    std::string got;
    for (;;) {
        const auto end = got.find("\r\n\r\n");
        if (end != std::string::npos) {
            const auto length = got.find("Content-Length: ");
            if (length == std::string::npos || length > end) return got;
            const std::size_t size = std::stoul(got.substr(length + 16));
            if (got.size() >= end + 4 + size) return got;
        }
        pollfd ready{s, POLLIN, 0};
        if (::poll(&ready, 1, 20000) <= 0) return got;
        char buffer[65536];
        const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
        if (n <= 0) return got;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

// A connection carries a browser's requests one after the other, and is closed when idle for as long
// as a request may take, after a request sent before the answer to the one before it, or when asked.
TEST_F(CliServe, AConnectionCarriesRequestsOneAfterTheOther) {
    StartServer();
    const std::string page = BodyOf(Exchange(port_, Get("/")));
    const std::string ranking = BodyOf(Exchange(port_, Get("/results.json")));
    ASSERT_FALSE(page.empty());
    const std::string keep = " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

    const int s = Connect(port_);
    ASSERT_GE(s, 0);
    for (const auto& [target, body] :
         {std::pair{"/", page}, std::pair{"/results.json", ranking}, std::pair{"/", page}}) {
        Send(s, std::string("GET ") + target + keep);
        const std::string answer = ReadOneAnswer(s);
        EXPECT_EQ(StatusOf(answer), 200) << target << "\n" << answer;
        EXPECT_EQ(BodyOf(answer), body) << target;
        EXPECT_NE(answer.find("Keep-Alive: timeout=5"), std::string::npos) << answer;
    }
    const auto idle = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadAll(s, 10s), "") << "closed when idle";
    EXPECT_LT(std::chrono::steady_clock::now() - idle, 8s);
    ::close(s);

    // Two requests in one go: the first is answered, then the connection ends.
    const std::string twice = Exchange(port_, "GET /results.json" + keep + "GET /results.json" + keep);
    EXPECT_EQ(StatusOf(twice), 200) << twice;
    EXPECT_EQ(BodyOf(twice), ranking);
    const std::string closing = Exchange(port_, Get("/"));
    EXPECT_NE(closing.find("Connection: close"), std::string::npos) << closing;
}

TEST_F(CliServe, OversizedRequestsAreRefused) {
    StartServer();
    const std::string hugeHeader = "GET / HTTP/1.1\r\nHost: x\r\nX-Filler: " + std::string(64 * 1024, 'a') +
                                   "\r\nConnection: close\r\n\r\n";
    std::string headers = "GET / HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 100000; ++i)
        headers += "X-" + std::to_string(i) + ": a\r\n";
    headers += "Connection: close\r\n\r\n";
    const std::string manyHeaders = headers;
    const std::string hugeTarget = Get("/" + std::string(64 * 1024, 'a'));
    const std::string hugeBody =
        "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000\r\nConnection: close\r\n\r\n" +
        std::string(1000000, 'b');
    // Closing without a status line counts as refusal too, which StatusOf reports as 0; a 2xx or
    // 3xx answer fails.
    for (const std::string* request : {&hugeHeader, &manyHeaders, &hugeTarget, &hugeBody}) {
        const std::string answer = Exchange(port_, *request);
        const int status = StatusOf(answer);
        EXPECT_TRUE(status == 0 || status >= 400) << request->substr(0, 40) << "\n" << answer.substr(0, 200);
    }
    EXPECT_EQ(StatusOf(Exchange(port_, Get("/"))), 200) << "the server lives on";
}

TEST_F(CliServe, SlowClientsNeitherBlockOthersNorHoldOnForever) {
    StartServer();
    // Clients that start a request and never finish it.
    std::vector<int> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(Connect(port_));
        Send(slow.back(), "GET / HTTP/1.1\r\nHost: x\r\n");
    }
    // Another client is answered while they hang on: well within the time the server gives them.
    const int s = Connect(port_);
    Send(s, Get("/"));
    // Four seconds instead of the default 20: if the slow clients blocked the server, the answer
    // would be empty and its status 0.
    const std::string answer = ReadAll(s, 4s);
    ::close(s);
    EXPECT_EQ(StatusOf(answer), 200);
    // The server hangs up on them once their time is up.
    for (const int client : slow) {
        pollfd hungUp{client, POLLIN, 0};
        // poll reports a closed connection as readable, and an error answer sent first counts as
        // well. Each client gets up to 30 seconds.
        EXPECT_EQ(::poll(&hungUp, 1, 30'000), 1);
        ::close(client);
    }
}

// A crowd of clients each sending its request a byte every quarter of a second (the field's worst
// phones, or someone keeping the server busy) neither holds the answering threads nor makes others
// wait behind it: requests are read side by side and answered once whole, and each connection's time
// runs from its accept.
TEST_F(CliServe, SixtyFourSlowClientsDoNotDelayANormalRequest) {
    StartServer();
    const std::string request = Get("/");
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        slow.push_back(Connect(port_));
        ASSERT_GE(slow.back(), 0);
    }
    const auto connected = std::chrono::steady_clock::now();
    // A byte each, every 0.25 s, for two seconds: each has sent 8 of its bytes, far from a whole request.
    std::atomic<bool> stop{false};
    std::thread dribble([&] {
        for (std::size_t at = 0; at < 8 && !stop; ++at) {
            for (const int client : slow)
                Send(client, request.substr(at, 1));
            std::this_thread::sleep_for(250ms);
        }
    });
    std::this_thread::sleep_for(600ms); // every slow client has started its request
    std::vector<std::chrono::milliseconds> waited;
    for (int i = 0; i < 5; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        const std::string answer = Exchange(port_, request);
        waited.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked));
        EXPECT_EQ(StatusOf(answer), 200) << i;
    }
    const auto answeredBy = std::chrono::steady_clock::now() - connected;
    stop = true;
    dribble.join();
    // A generous bound: the goal is under a second; before, a request waited until slow ones timed out.
    for (const auto wait : waited)
        EXPECT_LT(wait, 3s);
    EXPECT_LT(answeredBy, 4500ms) << "answered while the slow clients were still within their time";
    // Their time ran from their accept: 5 s, and each connection is closed then though it kept sending.
    for (const int client : slow) {
        pollfd hungUp{client, POLLIN, 0};
        EXPECT_EQ(::poll(&hungUp, 1, 15'000), 1);
        ::close(client);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - connected, 12s)
        << "no connection outlived its bound by much";
}

TEST_F(CliServe, CtrlCAndSigtermStopItCleanly) {
    // Each round starts a new server on a newly chosen port in the same fixture; this works
    // because StopServer has already collected the previous run.
    for (const int signal : {SIGINT, SIGTERM}) {
        StartServer("pl");
        // A client in the middle of a request does not keep the server from stopping.
        const int hanging = Connect(port_);
        Send(hanging, "GET / HTTP/1.1\r\n");
        // Returns only after the program has ended, so the unfinished request stays open during
        // the whole shutdown.
        const Result r = StopServer(signal);
        ::close(hanging);
        EXPECT_EQ(r.status, 0) << signal << r.err;
        EXPECT_NE(r.out.find("Wyniki zawodów pod adresem http://127.0.0.1:" + std::to_string(port_) + "/"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("Zatrzymano."), std::string::npos) << r.out;
        EXPECT_LT(Connect(port_), 0) << "nothing listens any more";
    }
}

TEST_F(CliServe, UsageAndFolderErrors) {
    struct Case {
        const char* words;
        int status;
        const char* message;
    };
    // Status 2 is for a malformed command line: no address, a port above 65535, an IPv6 address
    // without brackets. A folder that does not exist is status 1.
    const Case cases[] = {
        {"serve", 2, "one contest folder expected"},
        {"serve CONTEST --listen 8080", 2, "--listen takes ADDR:PORT"},
        {"serve CONTEST --listen 127.0.0.1:70000", 2, "--listen takes ADDR:PORT"},
        {"serve CONTEST --listen ::1:80", 2, "--listen takes ADDR:PORT"},
        {"serve CONTEST/nothing-here", 1, "nothing-here"},
    };
    for (const Case& c : cases) {
        std::string words = c.words;
        // Only the seven letters of the placeholder are replaced, so CONTEST/nothing-here becomes
        // a missing path inside the real folder; plain serve has no placeholder and stays as it
        // is.
        if (const auto at = words.find("CONTEST"); at != std::string::npos) words.replace(at, 7, Contest());
        const Result r = Run(words);
        EXPECT_EQ(r.status, c.status) << words << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << words << "\n" << r.err;
    }
}

} // namespace
