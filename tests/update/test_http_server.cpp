#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace alt::test {

namespace {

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
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    stopping_ = true;
    acceptor_.join();
    for (auto& worker : workers_)
        worker.join();
    ::close(listener_);
}

void TestHttpServer::Answer(const std::string& path, TestAnswer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string TestHttpServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

int TestHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const SeenRequest& r) { return r.Path == path; }));
}

std::vector<SeenRequest> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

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
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        workers_.emplace_back([this, client] { Serve(client); });
    }
}

void TestHttpServer::SendAll(int client, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size() && !stopping_) {
        const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return; // the client went away
        sent += static_cast<std::size_t>(n);
    }
}

void TestHttpServer::Serve(int client) {
    std::string request;
    char chunk[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !stopping_) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, static_cast<std::size_t>(n));
    }
    SeenRequest seen;
    std::istringstream lines(request);
    std::string line, method, version;
    std::getline(lines, line);
    std::istringstream(line) >> method >> seen.Path >> version;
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
        std::lock_guard lock(mutex_);
        requests_.push_back(seen);
        if (auto found = answers_.find(seen.Path); found != answers_.end()) answer = found->second;
    }
    if (answer.OnRequest) answer.OnRequest();
    if (answer.IsSilent) {
        WaitOrStop(60000);
    } else if (WaitOrStop(answer.DelayMs)) {
        std::string head = "HTTP/1.1 " + std::to_string(answer.Status) + " " + Reason(answer.Status) + "\r\n";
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
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
}

} // namespace alt::test
