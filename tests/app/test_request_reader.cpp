// The standings server's request reader: when the bytes a client sent make a whole request (only then
// does a thread take it), and what the server answers to a connection that brought given bytes.
#include <gtest/gtest.h>

#include <string>

#include "app/request_arrival.h"
#include "app/results_server.h"

namespace alt::cli {
namespace {

TEST(RequestArrival, AWholeRequestIsTheHeadAndTheBodyItAnnounces) {
    const RequestBounds bounds{64, 16};
    struct Case {
        std::string bytes;
        RequestArrival arrival;
    };
    const Case cases[] = {
        {"", RequestArrival::Partial},
        {"GET / HTTP/1.1\r\nHost: x\r\n", RequestArrival::Partial},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", RequestArrival::Whole},
        {"GET / HTTP/1.1\r\n\r\n", RequestArrival::Whole},
        {"GET / HTTP/1.1\r\nContent-Length: 4\r\n\r\nab", RequestArrival::Partial},
        {"GET / HTTP/1.1\r\ncontent-LENGTH:  4 \r\n\r\nabcd", RequestArrival::Whole},
        // Announced larger than allowed: refused from the announcement, nothing awaited.
        {"GET / HTTP/1.1\r\nContent-Length: 99\r\n\r\n", RequestArrival::Whole},
        {"GET / HTTP/1.1\r\nContent-Length: x\r\n\r\n", RequestArrival::Whole},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", RequestArrival::Partial},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", RequestArrival::Whole},
        {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(16, 'a'),
         RequestArrival::TooLarge},
        {"GET /" + std::string(70, 'a'), RequestArrival::TooLarge},
        // The head's end beyond its bound is not looked for.
        {"GET /" + std::string(70, 'a') + "\r\n\r\n", RequestArrival::TooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExamineRequest(c.bytes, bounds), c.arrival) << c.bytes;
}

int StatusOf(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(answer.substr(9, 3)) : 0;
}

TEST(ResultsServerConnection, AnyBytesGetAStatusLineOrNothing) {
    ResultsServer server("/nonexistent/altimetr-test-contest", Language::English);
    struct Case {
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", 503}, // no contest folder there
        {"GET /results.json HTTP/1.1\r\nHost: x\r\n\r\n", 503},
        {"GET /contest.json HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405},
        // A body announced larger than allowed is never waited for; a GET's is not read at all.
        {"GET / HTTP/1.1\r\nContent-Length: 100000\r\n\r\n", 503},
        {"GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", 0},
        {"GET / HTTP/1.1\r\nHost: x\r\n", 0}, // never whole: nobody to answer
        {std::string("\0\r\n\r\n", 5), 400},
        {"", 0},
    };
    for (const Case& c : cases) {
        const std::string answer = server.AnswerTo(c.request);
        if (c.status == 0)
            EXPECT_TRUE(answer.empty() || StatusOf(answer) >= 400) << c.request.substr(0, 40) << answer;
        else
            EXPECT_EQ(StatusOf(answer), c.status) << c.request.substr(0, 40) << "\n" << answer;
    }
}

} // namespace
} // namespace alt::cli
