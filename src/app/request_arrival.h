#pragma once
// Whether the bytes a client has sent so far make a whole HTTP request: its line and headers up to the
// blank line, then the body its Content-Length announces (a chunked body up to its last chunk). The
// server reads every connection side by side until this says Whole or TooLarge, and only then gives it
// to a thread that answers: a client that sends slowly holds a place in a list, never a thread.
#include <cstddef>
#include <string_view>

namespace alt::cli {

struct RequestBounds {
    std::size_t head = 16 * 1024; // the request line and its headers together
    std::size_t body = 4096;
};

enum class RequestArrival {
    Partial,  // more is to come
    Whole,    // everything the request announced is there (whether it is any good is the parser's word)
    TooLarge, // the head or the body outgrows its bound: nothing more is read
};

RequestArrival ExamineRequest(std::string_view bytes, const RequestBounds& bounds);

} // namespace alt::cli
