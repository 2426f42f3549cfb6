// The HTTP client against a real server on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "test_http_server.h"
#include "update/http_client.h"

namespace alt::update {
namespace {

using Clock = std::chrono::steady_clock;

// Time limits for every test here, short so that failing cases end quickly. The answers are timed
// against them: a pause of 200 ms or of 100 ms stays under the 400 ms receive time-out, while 3000
// ms caps a transfer that never pauses that long. Changing one value means checking the delays and
// the elapsed-time bounds in the tests below.
HttpOptions QuickOptions() {
    HttpOptions options;
    options.UseSystemProxy = false; // never leave the machine
    options.ConnectTimeoutMs = 1000;
    options.ReceiveTimeoutMs = 400;
    options.TransferLimitMs = 3000;
    return options;
}

// Measured on the steady clock, so a change of the system time during a test cannot upset the
// bounds.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// GoogleTest builds a new fixture for each test, so each gets its own server and port, with no
// answers or logged requests left from the test before.
class HttpClientTest : public ::testing::Test {
  protected:
    test::TestHttpServer server;
};

TEST_F(HttpClientTest, DownloadsAPageAndSendsTheAgentAndNoCacheHeaders) {
    server.Answer("/page", "hello page");
    HttpClient http(QuickOptions());
    // Filled beforehand to show that a download replaces the buffer's content and does not append
    // to it.
    std::string buffer = "old content";
    ASSERT_TRUE(http.DownloadToBuffer(server.Base() + "/page", buffer, 1000));
    EXPECT_EQ(buffer, "hello page");
    const auto requests = server.Requests();
    // Exactly one request: the download must not probe the address first.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Headers.at("user-agent"), kUpdateUserAgent);
    EXPECT_EQ(requests[0].Headers.at("cache-control"), "no-cache");
    EXPECT_EQ(requests[0].Headers.at("pragma"), "no-cache");
}

TEST_F(HttpClientTest, OnlyStatus200WithContentCounts) {
    server.Answer("/missing-with-body", test::TestAnswer(404, "sorry"));
    server.Answer("/empty", "");
    server.Answer("/moved-nowhere", test::TestAnswer(302, "no location"));
    HttpClient http(QuickOptions());
    std::string buffer;
    // A body does not make up for a 404, and the error page must not reach the buffer either.
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/missing-with-body", buffer, 1000));
    EXPECT_TRUE(buffer.empty());
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/empty", buffer, 1000));
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/moved-nowhere", buffer, 1000));
    // The same address failed as a download above: CheckUrl asks only for status 200, while
    // DownloadToBuffer also needs content.
    EXPECT_TRUE(http.CheckUrl(server.Base() + "/empty"));
    EXPECT_FALSE(http.CheckUrl(server.Base() + "/missing-with-body"));
    // The connection itself fails here, so no status ever arrives.
    EXPECT_FALSE(http.CheckUrl("http://127.0.0.1:1/nothing-listens"));
    EXPECT_FALSE(http.CheckUrl("file:///etc/passwd"));
    EXPECT_FALSE(http.DownloadToBuffer("not a url at all", buffer, 1000));
}

TEST_F(HttpClientTest, StopsOnceTheLimitIsPassed) {
    server.Answer("/big", std::string(3000000, 'x'));
    HttpClient http(QuickOptions());
    std::string buffer;
    // Reaching the limit counts as success, and the caller gets what was read so far. The body is
    // 3000000 bytes, so a client that ignored the limit would fail the upper bound below.
    ASSERT_TRUE(http.DownloadToBuffer(server.Base() + "/big", buffer, 100000));
    EXPECT_GE(buffer.size(), 100000u);
    EXPECT_LT(buffer.size(), 100000u + 8192u + 1u); // at most one chunk past the limit
}

TEST_F(HttpClientTest, FollowsAFewRedirectsButNotALoop) {
    // Two hops with different statuses, 302 and then 301, before the page itself.
    server.Answer("/a", test::TestAnswer::Redirect(302, "/b"));
    server.Answer("/b", test::TestAnswer::Redirect(301, "/c"));
    server.Answer("/c", "arrived");
    server.Answer("/loop", test::TestAnswer::Redirect(302, "/loop"));
    server.Answer("/to-file", test::TestAnswer::Redirect(302, "file:///etc/passwd"));
    HttpClient http(QuickOptions());
    std::string buffer;
    ASSERT_TRUE(http.DownloadToBuffer(server.Base() + "/a", buffer, 1000));
    EXPECT_EQ(buffer, "arrived");
    EXPECT_TRUE(http.CheckUrl(server.Base() + "/a"));
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/loop", buffer, 1000));
    // The exact number of hops is left to the client; the test only demands a small bound.
    EXPECT_LE(server.Hits("/loop"), 10);
    // The scheme is checked again after a redirect: a file address is refused as a target just as
    // it is when given directly.
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/to-file", buffer, 1000));
}

TEST_F(HttpClientTest, SilentSlowAndTricklingServersAreCutOff) {
    server.Answer("/silent", test::TestAnswer::Silent());
    server.Answer("/late", test::TestAnswer::Late(200, "late"));
    server.Answer("/trickle", test::TestAnswer::Trickle(100, std::string(100000, 't')));
    HttpClient http(QuickOptions());
    std::string buffer;

    auto start = Clock::now();
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/silent", buffer, 1000));
    EXPECT_LT(SecondsSince(start), 5.0); // connect + receive time-out, not the server's minute

    EXPECT_TRUE(http.DownloadToBuffer(server.Base() + "/late", buffer, 1000)); // slow but within the time-out
    EXPECT_EQ(buffer, "late");

    // A byte every 100 ms never trips the receive time-out; the overall guard ends it with what arrived,
    // and says that this is not the whole answer.
    start = Clock::now();
    // Starts as true, so the check below passes only if the call itself writes false.
    bool complete = true;
    // All 100000 bytes at 100 ms each would take about 10000 seconds. The 3000 ms transfer limit
    // ends it after roughly 30 bytes, and the call still returns true because something arrived.
    EXPECT_TRUE(http.DownloadToBuffer(server.Base() + "/trickle", buffer, 1000000, &complete));
    EXPECT_GT(buffer.size(), 0u);
    EXPECT_LT(buffer.size(), 100000u);
    EXPECT_FALSE(complete);
    EXPECT_LT(SecondsSince(start), 6.0);
}

// Only the whole answer, or one ended here at the size limit, is complete; a server that closes
// part-way through is not.
TEST_F(HttpClientTest, TellsAWholeAnswerFromOneCutShort) {
    server.Answer("/whole", std::string(5100, 'w'));
    server.Answer("/cut", test::TestAnswer::CutShort(3000, std::string(5100, 'c')));
    HttpClient http(QuickOptions());
    std::string buffer;
    bool complete = false;
    EXPECT_TRUE(http.DownloadToBuffer(server.Base() + "/whole", buffer, 100000, &complete));
    EXPECT_TRUE(complete);
    // The same 5100-byte page with a limit of 1000: the client stops by its own choice, so the
    // answer still counts as complete.
    EXPECT_TRUE(http.DownloadToBuffer(server.Base() + "/whole", buffer, 1000, &complete));
    EXPECT_TRUE(complete) << "ended at the limit";
    EXPECT_TRUE(http.DownloadToBuffer(server.Base() + "/cut", buffer, 100000, &complete));
    // The server announced 5100 bytes and sent 3000. The call returns true with those 3000, so a
    // caller that needs the whole text must look at the flag, not only at the result.
    EXPECT_EQ(buffer.size(), 3000u);
    EXPECT_FALSE(complete);
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/missing", buffer, 100000, &complete));
    EXPECT_FALSE(complete);
}

TEST_F(HttpClientTest, CancelEndsAHangingRequestAtOnce) {
    server.Answer("/silent", test::TestAnswer::Silent());
    std::atomic<bool> cancel{false};
    HttpOptions options = QuickOptions();
    // Both limits are raised to a minute, so only the cancel flag can end the request within the 3
    // seconds allowed below.
    options.ReceiveTimeoutMs = 60000;
    options.TransferLimitMs = 60000;
    options.Cancel = &cancel;
    HttpClient http(options);
    std::thread canceller([&] {
        // Leaves time for the request to go out, so that the cancel meets a client already waiting
        // for its answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    const auto start = Clock::now();
    std::string buffer;
    EXPECT_FALSE(http.DownloadToBuffer(server.Base() + "/silent", buffer, 1000));
    // Joined before the checks that follow: the thread writes to a local flag, and destroying a
    // thread that is still joinable ends the process.
    canceller.join();
    EXPECT_LT(SecondsSince(start), 3.0);
    EXPECT_FALSE(http.CheckUrl(server.Base() + "/anything")); // once cancelled, nothing more goes out
    EXPECT_EQ(server.Hits("/anything"), 0);
}

} // namespace
} // namespace alt::update
