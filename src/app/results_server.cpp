#include "app/results_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app/cli.h"
#include "commands/contest_standings.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

const TextPair kNotAContest{"To nie jest folder zawodów albo nie da się go odczytać.",
                            "This is no contest folder, or it cannot be read."};

// Threads that answer requests, and a bounded queue of accepted connections in front of them. When the
// queue is full the listening thread waits, so further clients stay in the system's backlog (and are
// refused once that is full too) instead of piling up in memory.
class BoundedPool : public httplib::TaskQueue {
  public:
    BoundedPool(std::size_t threads, std::size_t waiting) : waiting_(waiting) {
        for (std::size_t i = 0; i < threads; ++i)
            threads_.emplace_back([this] { Work(); });
    }

    void enqueue(std::function<void()> job) override {
        std::unique_lock lock(mutex_);
        roomChanged_.wait(lock, [this] { return jobs_.size() < waiting_; });
        jobs_.push_back(std::move(job));
        jobArrived_.notify_one();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        jobArrived_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }

  private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                jobArrived_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return; // stopping, and every accepted connection answered
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            roomChanged_.notify_one();
            job(); // answers the connection and closes it
        }
    }

    const std::size_t waiting_;
    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable jobArrived_, roomChanged_;
};

using Clock = std::chrono::steady_clock;

// One request's connection with a budget: the request (line, headers and body together) must arrive
// whole within `requestBytes` and by `deadline`, or reading fails and the connection is dropped. The
// library bounds each header line but not their number; without this a client could send headers for
// as long as it keeps talking, and the server would keep them all in memory.
class BoundedStream : public httplib::Stream {
  public:
    BoundedStream(int sock, std::size_t requestBytes, Clock::time_point deadline,
                  std::chrono::milliseconds writeTimeout)
        : sock_(sock), left_(requestBytes), deadline_(deadline), writeTimeout_(writeTimeout) {}

    bool is_readable() const override { return Wait(POLLIN, MillisecondsLeft()); }
    bool is_writable() const override { return Wait(POLLOUT, static_cast<int>(writeTimeout_.count())); }

    ssize_t read(char* ptr, size_t size) override {
        if (left_ == 0 || !Wait(POLLIN, MillisecondsLeft())) return -1;
        const ssize_t got = ::recv(sock_, ptr, std::min(size, left_), 0);
        if (got > 0) left_ -= static_cast<std::size_t>(got);
        return got;
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        Address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        Address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    int MillisecondsLeft() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::max<long long>(left.count(), 0));
    }
    bool Wait(short events, int milliseconds) const {
        pollfd ready{sock_, events, 0};
        int result;
        do {
            result = ::poll(&ready, 1, milliseconds);
        } while (result < 0 && errno == EINTR);
        return result > 0 && (ready.revents & (events | POLLHUP)) != 0;
    }
    void Address(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        ip.clear();
        port = 0;
        if (name(sock_, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            port = ntohs(v4->sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            port = ntohs(v6->sin6_port);
        }
        ip = text;
    }

    const int sock_;
    std::size_t left_;
    const Clock::time_point deadline_;
    const std::chrono::milliseconds writeTimeout_;
};

// The library's server answering one request per connection through a BoundedStream.
class GuardedServer : public httplib::Server {
  public:
    explicit GuardedServer(const ServeLimits& limits) : limits_(limits) {}

  private:
    bool process_and_close_socket(socket_t sock) override {
        BoundedStream stream(sock, kMaxRequestHead + limits_.maxBody, Clock::now() + limits_.requestTime,
                             limits_.writeTimeout);
        bool closed = false;
        const bool answered = process_request(stream, true, closed, [](httplib::Request&) {});
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return answered;
    }

    // The request line and its headers together.
    static constexpr std::size_t kMaxRequestHead = 16 * 1024;
    const ServeLimits limits_;
};

} // namespace

std::optional<ListenAddress> ParseListenAddress(const std::string& text) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return std::nullopt;
    std::string host = text.substr(0, colon);
    const std::string portText = text.substr(colon + 1);
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return std::nullopt;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        return std::nullopt; // an IPv6 address goes in brackets
    }
    if (portText.empty() || portText.size() > 5) return std::nullopt;
    int port = 0;
    for (const char c : portText) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return ListenAddress{host, port};
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

struct ResultsServer::Impl {
    std::string folder;
    Language language;
    explicit Impl(const ServeLimits& limits) : server(limits) {}

    GuardedServer server;
    std::mutex making; // one page or ranking made at a time: a crowd of phones cannot crowd the cores
    std::atomic<bool> stopRequested{false};

    // The answer to "/" or "/results.json", made whole before any of it is sent.
    void Answer(bool page, httplib::Response& response) {
        std::lock_guard lock(making);
        const commands::ContestStandings standings = commands::ReadContestStandings(folder, language);
        if (standings.table.problem != contest::FolderProblem::None) {
            response.status = 503;
            response.set_content(Tr(kNotAContest, language) + "\n", "text/plain; charset=utf-8");
            return;
        }
        if (page)
            response.set_content(commands::StandingsPageHtml(standings, language),
                                 "text/html; charset=utf-8");
        else
            response.set_content(commands::RankingJson(standings.table.rows, standings.setup),
                                 "application/json; charset=utf-8");
    }
};

ResultsServer::ResultsServer(std::string folder, Language language, const ServeLimits& limits)
    : impl_(std::make_unique<Impl>(limits)) {
    impl_->folder = std::move(folder);
    impl_->language = language;
    httplib::Server& server = impl_->server;
    server.new_task_queue = [limits] { return new BoundedPool(limits.threads, limits.waiting); };
    server.set_payload_max_length(limits.maxBody);
    // The page needs nothing from anywhere, not even its own server: a browser is told so.
    server.set_default_headers({{"Cache-Control", "no-store"},
                                {"X-Content-Type-Options", "nosniff"},
                                {"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'"},
                                {"Referrer-Policy", "no-referrer"}});
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "GET" || request.method == "HEAD")
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 405;
        response.set_header("Allow", "GET, HEAD");
        return httplib::Server::HandlerResponse::Handled;
    });
    // Two exact paths (the patterns match the whole decoded path); no folder is mounted.
    Impl* impl = impl_.get();
    server.Get(
        "/", [impl](const httplib::Request&, httplib::Response& response) { impl->Answer(true, response); });
    server.Get("/results\\.json", [impl](const httplib::Request&, httplib::Response& response) {
        impl->Answer(false, response);
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty())
            response.set_content(std::to_string(response.status) + "\n", "text/plain; charset=utf-8");
    });
}

ResultsServer::~ResultsServer() = default;

bool ResultsServer::Bind(const ListenAddress& address, std::string& problem) {
    errno = 0;
    if (impl_->server.bind_to_port(address.host, address.port)) return true;
    problem = errno != 0 ? std::strerror(errno) : "the address cannot be used";
    return false;
}

bool ResultsServer::Serve() {
    if (impl_->stopRequested) return true;
    return impl_->server.listen_after_bind();
}

void ResultsServer::Stop() {
    impl_->stopRequested = true;
    impl_->server.stop();
}

} // namespace alt::cli
