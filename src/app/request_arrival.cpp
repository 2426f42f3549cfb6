#include "app/request_arrival.h"

#include <cstdint>

namespace alt::cli {

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a header line is the named header; `value` gets what follows its colon, blanks trimmed.
bool IsHeader(std::string_view line, std::string_view name, std::string_view& value) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (Lower(line[i]) != name[i]) return false;
    value = line.substr(name.size() + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    return true;
}

} // namespace

RequestArrival ExamineRequest(std::string_view bytes, const RequestBounds& bounds) {
    const std::size_t end = bytes.substr(0, bounds.head).find("\r\n\r\n");
    if (end == std::string_view::npos)
        return bytes.size() >= bounds.head ? RequestArrival::TooLarge : RequestArrival::Partial;
    const std::size_t bodyAt = end + 4;
    const std::string_view body = bytes.substr(bodyAt);

    bool chunked = false;
    bool haveLength = false;
    std::uint64_t length = 0;
    // The headers: each line after the request line, up to the blank one.
    std::size_t at = bytes.find("\r\n");
    while (at < end) {
        at += 2;
        const std::size_t next = bytes.find("\r\n", at);
        const std::string_view line = bytes.substr(at, next - at);
        std::string_view value;
        if (IsHeader(line, "content-length", value)) {
            // A length that is no number, or given twice, is the parser's to refuse: nothing is awaited.
            if (value.empty() || value.size() > 18 || haveLength) return RequestArrival::Whole;
            for (const char c : value) {
                if (c < '0' || c > '9') return RequestArrival::Whole;
                length = length * 10 + static_cast<std::uint64_t>(c - '0');
            }
            haveLength = true;
        } else if (IsHeader(line, "transfer-encoding", value)) {
            chunked = true;
        }
        at = next;
    }
    if (chunked) {
        // The last chunk is "0" and the blank line after any trailers.
        if (body.size() >= 5 && (body.substr(0, 5) == "0\r\n\r\n" || body.ends_with("\r\n0\r\n\r\n")))
            return RequestArrival::Whole;
        return body.size() >= bounds.body ? RequestArrival::TooLarge : RequestArrival::Partial;
    }
    // A body larger than allowed is refused from its announced length alone, without waiting for it.
    if (!haveLength || length > bounds.body || body.size() >= length) return RequestArrival::Whole;
    return RequestArrival::Partial;
}

} // namespace alt::cli
