#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the version-check tests: fixed answers per path, 404 for the
// rest, and the misbehaviours a real site can show (slow, silent, trickling, redirecting).
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace alt::test {

struct TestAnswer {
    TestAnswer(int status = 200, std::string body = {}) : Status(status), Body(std::move(body)) {}
    static TestAnswer Redirect(int status, std::string location) {
        TestAnswer answer(status);
        answer.Headers.emplace_back("Location", std::move(location));
        return answer;
    }
    static TestAnswer Silent() {
        TestAnswer answer;
        answer.IsSilent = true;
        return answer;
    }
    static TestAnswer Late(int delayMs, std::string body) {
        TestAnswer answer(200, std::move(body));
        answer.DelayMs = delayMs;
        return answer;
    }
    // Announces the whole body, sends `bytes` of it and closes: a transfer broken half-way.
    static TestAnswer CutShort(std::size_t bytes, std::string body) {
        TestAnswer answer(200, std::move(body));
        answer.CutAfter = bytes;
        return answer;
    }
    static TestAnswer Trickle(int pauseMs, std::string body) {
        TestAnswer answer(200, std::move(body));
        answer.TrickleMs = pauseMs;
        return answer;
    }

    int Status = 200;
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers; // e.g. {"Location", "/elsewhere"}
    int DelayMs = 0;                                          // pause before the answer
    bool IsSilent = false;                                    // accept the request and never answer
    int TrickleMs = 0;                        // send the body one byte at a time with this pause
    std::size_t CutAfter = std::string::npos; // close after this many bytes of the body
    std::function<void()> OnRequest; // runs on the server's thread when the request is in, before the answer
};

struct SeenRequest {
    std::string Path;
    std::map<std::string, std::string> Headers; // names in lower case
};

class TestHttpServer {
  public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Answer(const std::string& path, TestAnswer answer);
    void Answer(const std::string& path, std::string body) { Answer(path, TestAnswer{200, std::move(body)}); }

    // "http://127.0.0.1:<port>"
    std::string Base() const;
    int Hits(const std::string& path) const;
    std::vector<SeenRequest> Requests() const;

  private:
    void AcceptLoop();
    // Sockets are descriptors on POSIX and handles on Windows: both fit here.
    void Serve(std::intptr_t client);
    void SendAll(std::intptr_t client, const std::string& data);
    bool WaitOrStop(int milliseconds);

    std::intptr_t listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, TestAnswer> answers_;
    std::vector<SeenRequest> requests_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

} // namespace alt::test
