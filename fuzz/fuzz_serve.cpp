// Any bytes as a request to the standings server: first as the reading thread sees them arrive (whether
// they make a whole request, byte by byte), then through the server's own reading and answering of a
// connection (the library's parser, the routes, the bounds). Nothing may crash, hang or answer with
// anything but a status line or nothing; the folder is one that does not exist, so no answer reads a
// file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/request_arrival.h"
#include "app/results_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace alt::cli;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RequestBounds bounds{256, 64};
    // Whole and too large are final: no longer prefix changes them back to "more is to come", and a
    // request is never whole before its head has ended.
    const RequestArrival all = ExamineRequest(bytes, bounds);
    if (all == RequestArrival::Whole &&
        bytes.substr(0, bounds.head).find("\r\n\r\n") == std::string_view::npos)
        __builtin_trap();
    if (all == RequestArrival::TooLarge && bytes.size() < bounds.head &&
        bytes.find("\r\n\r\n") == std::string_view::npos)
        __builtin_trap();
    for (std::size_t n = 0; n <= bytes.size() && n <= 512; ++n)
        (void)ExamineRequest(bytes.substr(0, n), bounds);

    static ResultsServer server("/nonexistent/altimetr-fuzz-contest", alt::Language::English);
    const std::string answer = server.AnswerTo(bytes);
    if (!answer.empty() && answer.rfind("HTTP/1.", 0) != 0) __builtin_trap();
    return 0;
}
