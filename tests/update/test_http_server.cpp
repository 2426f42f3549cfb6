/*
 * Serves scripted HTTP answers on a loopback port, so that tests can meet both good and faulty
 * sites without a network. One thread accepts connections and starts a worker for each, which
 * reads the request, logs it, looks up the answer for its path and sends that with the scripted
 * delay, trickle or cut. The answers and the log are shared between the test and the workers under
 * one mutex. Blocking steps run in short slices that watch a stop flag, which lets the destructor
 * join every thread soon after setting it.
 */
#include "test_http_server.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace alt::test {

namespace {

// The few calls where Winsock and POSIX sockets differ.
#ifdef _WIN32
using Socket = SOCKET;
// Winsock raises no signal when the peer has gone, so send needs no flag.
constexpr int kNoSignal = 0;
bool Valid(Socket s) {
    return s != INVALID_SOCKET;
}
int PollIn(Socket s, int milliseconds) {
    WSAPOLLFD waiting{s, POLLRDNORM, 0};
    return ::WSAPoll(&waiting, 1, milliseconds);
}
int PollOut(Socket s, int milliseconds) {
    WSAPOLLFD waiting{s, POLLWRNORM, 0};
    return ::WSAPoll(&waiting, 1, milliseconds);
}
void Close(Socket s) {
    ::closesocket(s);
}
void ShutDown(Socket s) {
    ::shutdown(s, SD_BOTH);
}
// Winsock is started once for the process and left running.
void StartSockets() {
    // The initialiser of a local static runs once even when several threads arrive together, so
    // later servers reuse the first start.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
#else
using Socket = int;
// Without this flag, sending to a connection the client has closed raises SIGPIPE, which by
// default ends the whole test process.
constexpr int kNoSignal = MSG_NOSIGNAL;
bool Valid(Socket s) {
    return s >= 0;
}
int PollIn(Socket s, int milliseconds) {
    pollfd waiting{s, POLLIN, 0};
    return ::poll(&waiting, 1, milliseconds);
}
int PollOut(Socket s, int milliseconds) {
    pollfd waiting{s, POLLOUT, 0};
    return ::poll(&waiting, 1, milliseconds);
}
void Close(Socket s) {
    ::close(s);
}
void ShutDown(Socket s) {
    ::shutdown(s, SHUT_RDWR);
}
void StartSockets() {}
#endif

Socket SocketOf(std::intptr_t handle) {
    return static_cast<Socket>(handle);
}

// Header names are case-insensitive in HTTP; storing them in lower case lets a test look up
// "user-agent" however the client wrote it. The lambda takes an unsigned char because tolower is
// undefined for negative values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer() {
    StartSockets();
    const Socket listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (!Valid(listener)) throw std::runtime_error("socket");
    listener_ = static_cast<std::intptr_t>(listener);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the system pick a free port, so servers in parallel tests don't collide.
    // getsockname reads the chosen port back for Base().
    address.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 64) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last: the thread uses listener_ at once, and the socket must already be listening.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    // The order matters. The acceptor is joined first because it alone adds to workers_, so the
    // list is final when the loop walks it. The listener is closed last, when nothing polls it any
    // more. A worker inside an OnRequest hook is waited for until the hook returns.
    stopping_ = true;
    acceptor_.join();
    for (auto& worker : workers_)
        worker.join();
    Close(SocketOf(listener_));
}

// May be called while the server runs; a second answer for the same path replaces the first.
void TestHttpServer::Answer(const std::string& path, TestAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string TestHttpServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Counts every logged request for the path, including those answered with 404.
int TestHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const SeenRequest& r) { return r.Path == path; }));
}

std::vector<SeenRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Returns true when the full time has passed and false when the server is stopping. With 0 ms the
// loop is skipped and only the flag is read.
bool TestHttpServer::WaitOrStop(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !stopping_;
}

void TestHttpServer::AcceptLoop() {
    while (!stopping_) {
        // accept alone could block for good; polling for 20 ms at a time brings the loop back to
        // the stop flag.
        if (PollIn(SocketOf(listener_), 20) <= 0) continue;
        const Socket client = ::accept(SocketOf(listener_), nullptr, nullptr);
        if (!Valid(client)) continue;
        // One thread per connection, so a silent or trickling answer does not hold up other
        // requests.
        workers_.emplace_back([this, client] { Serve(static_cast<std::intptr_t>(client)); });
    }
}

void TestHttpServer::SendAll(std::intptr_t client, const std::string& data) {
    // Small pieces, each once the socket has room: a client that stopped reading but keeps the
    // connection (as WinHTTP may) must not hold the server past its end.
    std::size_t sent = 0;
    while (sent < data.size() && !stopping_) {
        if (PollOut(SocketOf(client), 20) <= 0) continue;
        const std::size_t piece = std::min<std::size_t>(data.size() - sent, 4096);
        const auto n = ::send(SocketOf(client), data.data() + sent, static_cast<int>(piece), kNoSignal);
        if (n <= 0) return; // the client went away
        // send may take less than the piece offered, so the position moves by what was really
        // taken.
        sent += static_cast<std::size_t>(n);
    }
}

void TestHttpServer::Serve(std::intptr_t client) {
    std::string request;
    char chunk[4096];
    // Reads up to the blank line that ends the headers; a request body is not interpreted. The
    // size cap ends the loop for a client that never sends that line.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_) {
        if (PollIn(SocketOf(client), 20) <= 0) continue;
        const auto n = ::recv(SocketOf(client), chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, static_cast<std::size_t>(n));
    }
    SeenRequest seen;
    std::istringstream lines(request);
    std::string line, method, version;
    std::getline(lines, line);
    std::istringstream(line) >> method >> seen.Path >> version;
    // getline removes only the line feed, so the blank line after the headers reads as a lone
    // carriage return.
    while (std::getline(lines, line) && line != "\r") {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (!value.empty() && value.back() == '\r') value.pop_back();
        seen.Headers[Lower(line.substr(0, colon))] = value;
    }
    TestAnswer answer{404, "not here"};
    {
        // Logged before anything is sent, so a test that has its answer also finds the request in
        // Requests(). The answer is copied, which frees the lock before the hook and the delays.
        std::lock_guard lock(mutex_);
        requests_.push_back(seen);
        if (auto found = answers_.find(seen.Path); found != answers_.end()) answer = found->second;
    }
    if (answer.OnRequest) answer.OnRequest();
    if (answer.IsSilent) {
        WaitOrStop(60000);
    } else if (WaitOrStop(answer.DelayMs)) {
        std::string head = "HTTP/1.1 " + std::to_string(answer.Status) + " " + Reason(answer.Status) + "\r\n";
        // Announces the full body even when CutAfter sends less: with 5100 announced and 3000
        // sent, the client can see that the answer was cut short.
        head += "Content-Length: " + std::to_string(answer.Body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : answer.Headers)
            head += name + ": " + value + "\r\n";
        head += "\r\n";
        if (answer.TrickleMs <= 0) {
            SendAll(client, head + answer.Body.substr(0, answer.CutAfter));
        } else {
            SendAll(client, head);
            for (char c : answer.Body) {
                if (!WaitOrStop(answer.TrickleMs)) break;
                SendAll(client, std::string(1, c));
            }
        }
    }
    ShutDown(SocketOf(client));
    Close(SocketOf(client));
}

} // namespace alt::test
