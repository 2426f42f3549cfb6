#pragma once
// The program's JSON, read and written with nlohmann/json: one value type that keeps the order of an
// object's keys, a reader that never throws and refuses what no file of ours holds, and numbers that
// read back bit for bit.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts.h"

namespace alt {

using Json = nlohmann::ordered_json;

// Deeper nesting than this is refused rather than built: nothing the program writes comes near it.
inline constexpr int kMaxJsonNesting = 64;

// More values than this (numbers, strings, objects, arrays... each counts one) are refused rather than
// built: a small file of ours holds a few dozen, and each costs far more memory than its text.
inline constexpr std::size_t kMaxJsonValues = 10000;

// Why a text was refused, so that a message can say which limit it passed.
enum class JsonProblem {
    None,
    NotJson,       // not exactly one JSON value
    TooDeep,       // nests deeper than kMaxJsonNesting levels
    TooManyValues, // holds more values than allowed
    NumberTooLarge // a number too large for a double
};

// Nothing when the text is not exactly one JSON value (blanks around it allowed), nests deeper than
// kMaxJsonNesting levels, holds more than `maxValues` values or a number too large for a double;
// `problem` (when given) then says which.
std::optional<Json> ParseJson(std::string_view text, std::size_t maxValues = kMaxJsonValues,
                              JsonProblem* problem = nullptr);
// The same reader for a large object looked up by key (a sorted map: the kept order's look-ups go
// through every key, so that reading a large object that way costs the square of its size).
using JsonByKey = nlohmann::json;
std::optional<JsonByKey> ParseJsonByKey(std::string_view text, std::size_t maxValues = kMaxJsonValues,
                                        JsonProblem* problem = nullptr);
// The problem in words ("nested deeper than 64 levels"); empty for None.
const TextPair& JsonProblemText(JsonProblem problem);

// The value as text: compact, or with `indent` blanks a level. A string that is not UTF-8 has its
// stray bytes replaced by U+FFFD, so that the text is always valid JSON.
std::string DumpJson(const Json& value, int indent = -1);

// A number as it prints: null when not finite; a whole value as an integer ("10", not "10.0"), any
// other as text that reads back as the same double. A float prints as the float it is (0.1f as 0.1).
Json JsonNumber(double value);
Json JsonNumber(float value);
// Arrays of such numbers; JsonFloats for floats held in doubles (the chart's points).
Json JsonNumbers(const std::vector<double>& values);
Json JsonFloats(const std::vector<double>& values);
// The number when `value` is a number with a whole value within [lowest, highest] ("3", "3.0", "3e0").
std::optional<long long> WholeNumber(const Json& value, long long lowest, long long highest);
// A member of an object; nothing for other kinds or a missing key.
const Json* Member(const Json& object, std::string_view key);

} // namespace alt
