#pragma once
// A JSON object written member by member onto a stream: keys and values through the JSON library, the
// filter's doubles through a writer of their own. On arrays of tens of thousands of numbers the
// library's writer is a fifth slower, and now and then it prints a digit more than the shortest text
// that reads back as the same double.
#include <iosfwd>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace alt::cli {

class JsonObjectWriter {
  public:
    explicit JsonObjectWriter(std::ostream& out);
    JsonObjectWriter(const JsonObjectWriter&) = delete;
    JsonObjectWriter& operator=(const JsonObjectWriter&) = delete;

    void Value(std::string_view key, const Json& value);
    // The shortest text that reads back as the same double; null when it is not finite.
    void Number(std::string_view key, double value);
    void Numbers(std::string_view key, const std::vector<double>& values);
    // Ends the object.
    void Close();

  private:
    void Key(std::string_view key);

    std::ostream& out_;
    bool first_ = true;
};

} // namespace alt::cli
