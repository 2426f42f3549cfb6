#pragma once
// The little JSON the contest folder keeps (contest.json, the results cache) and prints (the table's
// rows): writing strings and numbers, and reading a whole text into values with a nesting limit.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace alt::contest::json {

// A JSON string with the needed escapes; the text is UTF-8 and stays as it is.
void AppendString(std::string& out, std::string_view text);
// The shortest text that reads back as the same double; null when it is not finite.
void AppendNumber(std::string& out, double value);

struct Member;

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<Value> items;
    // An object's members in order. (A pair of a still incomplete Value is refused by clang's
    // libstdc++ checks; a vector of an incomplete struct is allowed.)
    std::vector<Member> members;

    // The member of an object with this key; nothing for other kinds or a missing key.
    const Value* Find(std::string_view key) const;
    // The number when it is a whole number within [lowest, highest].
    std::optional<long long> Whole(long long lowest, long long highest) const;
};

struct Member {
    std::string first; // the key
    Value second;
};

// Nothing when the text is not exactly one JSON value (blanks around it allowed), or nests deeper
// than 64 levels.
std::optional<Value> Parse(std::string_view text);

} // namespace alt::contest::json
