#include "app/results_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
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
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "app/request_arrival.h"
#include "commands/contest_standings.h"
#include "contest/folder_fingerprint.h"
#include "core/texts.h"
#include "platform/folder_watch.h"
#include "platform/processors.h"

namespace alt::cli {
namespace {

const TextPair kNotAContest{TextId::ResultsServerNotAContest};
const TextPair kFolderChanging{TextId::ResultsServerFolderChanging};

using Clock = std::chrono::steady_clock;

// Threads that answer requests, and a bounded queue of whole requests in front of them. When the queue
// is full the reading thread waits, so further clients stay in the system's backlog (and are refused
// once that is full too) instead of piling up in memory.
class BoundedPool {
  public:
    BoundedPool(std::size_t threads, std::size_t waiting) : waiting_(std::max<std::size_t>(waiting, 1)) {
        for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i)
            threads_.emplace_back([this] { Work(); });
    }
    ~BoundedPool() { Shutdown(); }

    void Enqueue(std::function<void()> job) {
        std::unique_lock lock(mutex_);
        roomChanged_.wait(lock, [this] { return jobs_.size() < waiting_; });
        jobs_.push_back(std::move(job));
        jobArrived_.notify_one();
    }

    // Every queued request is still answered.
    void Shutdown() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        jobArrived_.notify_all();
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
    }

  private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                jobArrived_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return; // stopping, and every whole request answered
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

bool WaitFor(int sock, short events, int milliseconds) {
    pollfd ready{sock, events, 0};
    int result;
    do {
        result = ::poll(&ready, 1, milliseconds);
    } while (result < 0 && errno == EINTR);
    return result > 0 && (ready.revents & (events | POLLHUP)) != 0;
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}

// A connection whose request has arrived whole (or outgrown its bounds): the library's parser reads it
// from memory. Should it want more (a body the reading thread did not wait for), that comes from the
// socket within what is left of the request's time, counted from the connection's accept, and of its
// bytes. The answer must be taken whole within `writeTime` of its first byte.
class ArrivedStream : public httplib::Stream {
  public:
    ArrivedStream(int sock, std::string arrived, std::size_t bytesLeft, Clock::time_point deadline,
                  std::chrono::milliseconds writeTime)
        : sock_(sock), arrived_(std::move(arrived)), left_(bytesLeft), deadline_(deadline),
          writeTime_(writeTime) {}

    bool is_readable() const override {
        return at_ < arrived_.size() || WaitFor(sock_, POLLIN, MillisecondsUntil(deadline_));
    }
    bool is_writable() const override {
        if (!writeDeadline_) writeDeadline_ = Clock::now() + writeTime_;
        return WaitFor(sock_, POLLOUT, MillisecondsUntil(*writeDeadline_));
    }

    ssize_t read(char* ptr, size_t size) override {
        if (at_ < arrived_.size()) {
            const std::size_t n = std::min(size, arrived_.size() - at_);
            std::memcpy(ptr, arrived_.data() + at_, n);
            at_ += n;
            return static_cast<ssize_t>(n);
        }
        if (left_ == 0 || !WaitFor(sock_, POLLIN, MillisecondsUntil(deadline_))) return -1;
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
    const std::string arrived_;
    std::size_t at_ = 0;
    std::size_t left_;
    const Clock::time_point deadline_;
    const std::chrono::milliseconds writeTime_;
    mutable std::optional<Clock::time_point> writeDeadline_;
};

// The library's routing and answers, for requests this program has read itself.
class GuardedServer : public httplib::Server {
  public:
    explicit GuardedServer(const ServeLimits& limits) : limits_(limits) {}
    ~GuardedServer() override { CloseListener(); }

    RequestBounds Bounds() const { return {kMaxRequestHead, limits_.maxBody}; }
    int Listener() const { return svr_sock_; }
    void CloseListener() {
        const int sock = svr_sock_.exchange(INVALID_SOCKET);
        if (sock != INVALID_SOCKET) ::close(sock);
    }

    // Answers one request from what has arrived of it. The connection is kept for the client's next
    // request (true) only when `mayKeep`, the client did not ask to close it, and what arrived was that
    // request's head alone: nothing of a body or of a further request is left behind. Else it is closed.
    bool Answer(int sock, std::string arrived, Clock::time_point accepted, bool mayKeep) {
        const std::size_t headEnd = arrived.find("\r\n\r\n");
        mayKeep = mayKeep && headEnd != std::string::npos && headEnd + 4 == arrived.size();
        const std::size_t budget = kMaxRequestHead + limits_.maxBody;
        const std::size_t left = arrived.size() < budget ? budget - arrived.size() : 0;
        ArrivedStream stream(sock, std::move(arrived), left, accepted + limits_.requestTime,
                             limits_.writeTimeout);
        bool closed = false;
        const bool answered = process_request(stream, !mayKeep, closed, [](httplib::Request&) {});
        if (answered && mayKeep && !closed) return true;
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return false;
    }

  private:
    // The request line and its headers together.
    static constexpr std::size_t kMaxRequestHead = 16 * 1024;
    const ServeLimits limits_;
};

// A connection being read: what has come, and when it was accepted or its last answer was sent (its
// time runs from then), and how many requests it brought before.
struct Arriving {
    int sock;
    Clock::time_point accepted;
    std::string bytes;
    std::size_t answered = 0;
};

// Connections whose answer was sent and that wait for their next request, handed back by the answering
// threads to the reading one, which a byte on a pipe wakes.
class ReturnedConnections {
  public:
    ReturnedConnections() {
        if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
    }
    ~ReturnedConnections() {
        for (const Arriving& connection : Take())
            ::close(connection.sock);
        for (const int end : wake_)
            if (end >= 0) ::close(end);
    }
    bool Usable() const { return wake_[0] >= 0; }
    int WakeDescriptor() const { return wake_[0]; }

    void Give(int sock, std::size_t answered) {
        {
            std::lock_guard lock(mutex_);
            returned_.push_back({sock, Clock::now(), {}, answered});
        }
        const char byte = 0;
        (void)!::write(wake_[1], &byte, 1); // a full pipe wakes the reader already
    }
    std::vector<Arriving> Take() {
        char bytes[256];
        while (wake_[0] >= 0 && ::read(wake_[0], bytes, sizeof bytes) > 0) {
        }
        std::lock_guard lock(mutex_);
        return std::exchange(returned_, {});
    }

  private:
    int wake_[2] = {-1, -1};
    std::mutex mutex_;
    std::vector<Arriving> returned_;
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
    ServeLimits limits;
    explicit Impl(const ServeLimits& l) : limits(l), server(l) {}

    GuardedServer server;
    std::mutex making; // one page or ranking made at a time: a crowd of phones cannot crowd the cores
    std::atomic<bool> stopRequested{false};

    // The page and the ranking of one consistent reading of the folder, and the fingerprint the folder
    // had then: made once per change of the folder, handed out until the next.
    struct Made {
        std::string fingerprint;
        std::string page, ranking;
    };
    std::mutex madeMutex;
    std::shared_ptr<const Made> made; // nothing until a first reading held still

    std::shared_ptr<const Made> Current() {
        std::lock_guard lock(madeMutex);
        return made;
    }

    // Word from the system of any change in the folder (nothing where it gives none: the folder is then
    // looked at for every request). While it has no word, and `made` is as new as the folder was when the
    // last word was taken, and the folder holds only names whose changes it tells, a request costs the
    // question alone.
    std::unique_ptr<platform::FolderWatch> watch;
    std::atomic<bool> watchVouches{false};

    // Whether `made` may be handed out without a look. The order matters: a word taken by a making still
    // under way has already withdrawn the vouching, which comes back only once its page is made.
    bool Unchanged() const { return watch && !watch->Pending() && watchVouches; }

    void Send(bool page, const Made& answer, httplib::Response& response) {
        if (page)
            response.set_content(answer.page, "text/html; charset=utf-8");
        else
            response.set_content(answer.ranking, "application/json; charset=utf-8");
    }

    // The answer to "/" or "/results.json", made whole before any of it is sent. An unchanged folder
    // costs a question to the watch or, without one, a look at the folder (its fingerprint), not a reading.
    void Answer(bool page, httplib::Response& response) {
        if (Unchanged()) return Send(page, *Current(), response);
        std::shared_ptr<const Made> answer = Current();
        // A look at the folder decides, as many at once as ask. The watch is asked to vouch again only
        // where it could: it still watches, and the folder holds only names whose changes it tells.
        bool everyChangeTold = false;
        std::optional<std::string> now =
            contest::FolderFingerprint(folder, watch ? &everyChangeTold : nullptr);
        const bool mayVouch = watch && !watch->Lost() && everyChangeTold;
        if (mayVouch || !answer || !now || answer->fingerprint != *now) {
            std::lock_guard lock(making);
            if (mayVouch) {
                if (Unchanged()) return Send(page, *Current(), response); // made by another request meanwhile
                // The word is taken before the look, so that a change during the look or the reading
                // leaves word of itself for the next request.
                watchVouches = false;
                watch->Take();
                now = contest::FolderFingerprint(folder, &everyChangeTold);
            }
            answer = Current(); // made by another request meanwhile?
            if (!answer || !now || answer->fingerprint != *now) {
                const commands::ContestStandings standings = commands::ReadContestStandings(folder);
                if (standings.table.problem != contest::FolderProblem::None) {
                    response.status = 503;
                    response.set_content(Tr(kNotAContest, language) + "\n", "text/plain; charset=utf-8");
                    return;
                }
                if (standings.fingerprint) {
                    auto fresh = std::make_shared<Made>();
                    fresh->fingerprint = *standings.fingerprint;
                    fresh->page = commands::StandingsPageHtml(standings, language);
                    fresh->ranking = commands::RankingJson(standings.table.rows, standings.setup);
                    std::lock_guard madeLock(madeMutex);
                    made = fresh;
                    answer = std::move(fresh);
                } else if (!answer) {
                    // Changing under every reading, and no page of an earlier one to give.
                    response.status = 503;
                    response.set_header("Retry-After", "1");
                    response.set_content(Tr(kFolderChanging, language) + "\n", "text/plain; charset=utf-8");
                    return;
                } // else the page of the last consistent reading, never one of two versions
            }
            // What was made is of the folder as it was after the word was taken (a reading that held
            // still at the look's fingerprint).
            if (mayVouch && everyChangeTold && now && answer->fingerprint == *now) watchVouches = true;
        }
        Send(page, *answer, response);
    }
};

ResultsServer::ResultsServer(std::string folder, Language language, const ServeLimits& limits)
    : impl_(std::make_unique<Impl>(limits)) {
    impl_->folder = std::move(folder);
    impl_->language = language;
    impl_->watch = platform::FolderWatch::Open(impl_->folder);
    httplib::Server& server = impl_->server;
    server.set_payload_max_length(limits.maxBody);
    // What the answer's Keep-Alive header tells the client: as the reading thread holds it.
    server.set_keep_alive_timeout(
        std::max<time_t>(1, static_cast<time_t>(limits.requestTime.count() / 1000)));
    server.set_keep_alive_max_count(limits.requestsPerConnection);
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

// One thread reads every connection side by side with poll(), each within its time from its accept, and
// hands a request to the answering threads only once it has arrived whole: clients that send slowly
// (or not at all) cost a place in the list of connections being read, never a thread, and a normal
// request is answered while they dawdle.
bool ResultsServer::Serve() {
    if (impl_->stopRequested) return true;
    GuardedServer& server = impl_->server;
    const ServeLimits& limits = impl_->limits;
    const int listener = server.Listener();
    if (listener == INVALID_SOCKET || ::listen(listener, SOMAXCONN) != 0) return false;
    // Accepting never waits: the loop below takes whoever is there and goes back to reading.
    ::fcntl(listener, F_SETFL, ::fcntl(listener, F_GETFL) | O_NONBLOCK);
    const RequestBounds bounds = server.Bounds();
    ReturnedConnections returned; // destroyed after the pool: no thread gives one back any more
    const std::size_t processors = platform::UsableProcessors();
    BoundedPool pool(limits.threads != 0 ? limits.threads : std::max<std::size_t>(2, processors - 1),
                     limits.waiting);
    std::vector<Arriving> arriving;
    std::vector<pollfd> watched;
    const bool keepConnections = returned.Usable() && limits.requestsPerConnection > 1;
    auto handOver = [&](Arriving& connection) {
        const bool mayKeep = keepConnections && connection.answered + 1 < limits.requestsPerConnection &&
                             !impl_->stopRequested;
        pool.Enqueue([&server, &returned, mayKeep, sock = connection.sock,
                      bytes = std::move(connection.bytes), accepted = connection.accepted,
                      answered = connection.answered]() mutable {
            if (server.Answer(sock, std::move(bytes), accepted, mayKeep)) returned.Give(sock, answered + 1);
        });
        connection.sock = -1;
    };
    while (!impl_->stopRequested) {
        // Connections answered and kept come back to be read for their next request, their time counted
        // afresh; they count among those being read, so that idle ones cannot crowd out new clients
        // beyond the bound.
        for (Arriving& connection : returned.Take())
            arriving.push_back(std::move(connection));
        watched.clear();
        const bool acceptMore = arriving.size() < limits.reading;
        watched.push_back({listener, static_cast<short>(acceptMore ? POLLIN : 0), 0});
        watched.push_back({returned.WakeDescriptor(), POLLIN, 0});
        Clock::time_point wake = Clock::now() + std::chrono::milliseconds(100); // a look at Stop
        for (const Arriving& connection : arriving) {
            watched.push_back({connection.sock, POLLIN, 0});
            wake = std::min(wake, connection.accepted + limits.requestTime);
        }
        const int ready = ::poll(watched.data(), watched.size(), MillisecondsUntil(wake) + 1);
        if (ready < 0 && errno != EINTR) return false;
        const Clock::time_point now = Clock::now();
        // What each connection has sent; 2 on: arriving[i] is watched[i + 2].
        for (std::size_t i = 0; ready > 0 && i < arriving.size(); ++i) {
            if ((watched[i + 2].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            Arriving& connection = arriving[i];
            char buffer[4096];
            const std::size_t room = bounds.head + bounds.body - connection.bytes.size();
            const ssize_t got = ::recv(connection.sock, buffer, std::min(sizeof buffer, room), MSG_DONTWAIT);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            if (got <= 0) { // gone before its request was whole: nobody to answer
                ::close(connection.sock);
                connection.sock = -1;
                continue;
            }
            connection.bytes.append(buffer, static_cast<std::size_t>(got));
            if (ExamineRequest(connection.bytes, bounds) != RequestArrival::Partial) handOver(connection);
        }
        // A connection whose time is up is dropped, as one that never finishes its request.
        for (Arriving& connection : arriving)
            if (connection.sock >= 0 && now >= connection.accepted + limits.requestTime) {
                ::close(connection.sock);
                connection.sock = -1;
            }
        std::erase_if(arriving, [](const Arriving& connection) { return connection.sock < 0; });
        if (ready > 0 && (watched[0].revents & POLLIN) != 0) {
            while (arriving.size() < limits.reading) {
                // Blocking, as accepted sockets are: the reading above asks not to wait, and the answering
                // threads wait on poll() for room to write.
                const int sock = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (sock < 0) break; // none waiting (or one that left first)
                // The library sends an answer's head and body apart: without this, a kept connection
                // waits for the client's delayed acknowledgement before the body goes.
                const int on = 1;
                (void)::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                arriving.push_back({sock, Clock::now(), {}});
            }
        }
    }
    for (const Arriving& connection : arriving)
        ::close(connection.sock);
    server.CloseListener();
    pool.Shutdown(); // the requests under way are answered; what they give back closes with `returned`
    return true;
}

void ResultsServer::Stop() {
    impl_->stopRequested = true;
}

std::string ResultsServer::AnswerTo(std::string_view request) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
    const RequestBounds bounds = impl_->server.Bounds();
    // What the reading thread would have taken: up to where the request is whole or too large.
    std::string arrived;
    for (const char c : request) {
        if (arrived.size() >= bounds.head + bounds.body) break;
        arrived += c;
        if (ExamineRequest(arrived, bounds) != RequestArrival::Partial) break;
    }
    ::shutdown(ends[1], SHUT_WR); // the client has said all it will
    std::thread answering(
        [this, sock = ends[0], arrived] { impl_->server.Answer(sock, arrived, Clock::now(), false); });
    std::string answer;
    char buffer[65536];
    for (ssize_t got; (got = ::recv(ends[1], buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    answering.join();
    ::close(ends[1]);
    return answer;
}

} // namespace alt::cli
