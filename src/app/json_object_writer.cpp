#include "app/json_object_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

namespace alt::cli {

namespace {

// The shortest text of a finite number, or null, appended at `at`; returns the end.
char* AppendShortest(char* at, char* end, double value) {
    if (!std::isfinite(value)) {
        std::memcpy(at, "null", 4);
        return at + 4;
    }
    return std::to_chars(at, end, value).ptr;
}

} // namespace

JsonObjectWriter::JsonObjectWriter(std::ostream& out) : out_(out) {
    out_ << '{';
}

void JsonObjectWriter::Key(std::string_view key) {
    if (!first_) out_ << ',';
    first_ = false;
    out_ << DumpJson(Json(std::string(key))) << ':';
}

void JsonObjectWriter::Value(std::string_view key, const Json& value) {
    Key(key);
    out_ << DumpJson(value);
}

void JsonObjectWriter::Number(std::string_view key, double value) {
    Key(key);
    char buffer[32];
    out_.write(buffer, AppendShortest(buffer, buffer + sizeof buffer, value) - buffer);
}

void JsonObjectWriter::Numbers(std::string_view key, const std::vector<double>& values) {
    Key(key);
    // Formatted in blocks rather than one stream call per number.
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kLongest = 32; // a separator and the longest shortest text of a double
    char buffer[kBlock + kLongest];
    char* at = buffer;
    *at++ = '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) *at++ = ',';
        at = AppendShortest(at, buffer + sizeof buffer, values[i]);
        if (at >= buffer + kBlock) {
            out_.write(buffer, at - buffer);
            at = buffer;
        }
    }
    *at++ = ']';
    out_.write(buffer, at - buffer);
}

void JsonObjectWriter::Close() {
    out_ << '}';
}

} // namespace alt::cli
