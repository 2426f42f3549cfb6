// The program's JSON: hostile text is refused without a crash or an exception, and numbers print as
// they always have while reading back bit for bit.
#include "core/json.h"
#include "core/utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace alt {
namespace {

std::string Nested(int levels) {
    return std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']');
}

// An array of `count` empty arrays: count + 1 values in few bytes.
std::string Arrays(std::size_t count) {
    std::string text = "[";
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? "[]" : ",[]";
    return text + "]";
}

// A refusal says which limit the text passed, so that a message can name it.
TEST(ParseJson, SaysWhichLimitARefusedTextPassed) {
    const struct {
        std::string text;
        std::size_t maxValues;
        JsonProblem problem;
    } cases[] = {
        {"[1, 2]", kMaxJsonValues, JsonProblem::None},
        {"{\"a\": 1", kMaxJsonValues, JsonProblem::NotJson},
        {Nested(kMaxJsonNesting + 1), kMaxJsonValues, JsonProblem::TooDeep},
        {std::string(100000, '['), kMaxJsonValues, JsonProblem::TooDeep},
        {Arrays(kMaxJsonValues), kMaxJsonValues, JsonProblem::TooManyValues},
        {"[1,2,3]", 3, JsonProblem::TooManyValues},
    };
    for (const auto& c : cases) {
        JsonProblem problem = JsonProblem::NotJson;
        EXPECT_EQ(ParseJson(c.text, c.maxValues, &problem).has_value(), c.problem == JsonProblem::None)
            << c.text.substr(0, 40);
        EXPECT_EQ(problem, c.problem) << c.text.substr(0, 40);
        EXPECT_EQ(std::string(JsonProblemText(problem).Pick(alt::Language::English)).empty(),
                  c.problem == JsonProblem::None);
        // The reader by key keeps the same limits.
        problem = JsonProblem::NotJson;
        EXPECT_EQ(ParseJsonByKey(c.text, c.maxValues, &problem).has_value(), c.problem == JsonProblem::None)
            << c.text.substr(0, 40);
        EXPECT_EQ(problem, c.problem) << c.text.substr(0, 40);
    }
    EXPECT_STREQ(JsonProblemText(JsonProblem::TooDeep).Pick(alt::Language::Polish),
                 "zagnieżdżenie głębsze niż 64 poziomy");
}

TEST(ParseJson, RefusesWhatIsNotExactlyOneBoundedValue) {
    EXPECT_TRUE(ParseJson(" {\"a\": [1, 2.5, \"x\", null, true]}\n"));
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonNesting)));
    EXPECT_TRUE(ParseJson(Arrays(kMaxJsonValues - 1)));
    // A reader that expects more sets its own bound.
    EXPECT_TRUE(ParseJson(Arrays(kMaxJsonValues), kMaxJsonValues + 1));
    EXPECT_FALSE(ParseJson("[1,2,3]", 3));
    const std::string refused[] = {
        "",
        "{",
        "{\"a\": 1} junk",
        "{\"a\": 1,}",
        "[01]",
        "{'a': 1}",
        "{\"a\": 1e999}",            // too large for a double
        "[-1e400]",                  // too large the other way
        "\"\\udc00\"",               // a lone low surrogate
        "\"\xC3\"",                  // cut-off UTF-8
        "\"tab\there\"",             // a control character unescaped
        Nested(kMaxJsonNesting + 1), // a number one level too deep
        Nested(100000),              // and far too deep: refused, not recursed into
        std::string(100000, '{'),    // cut off deep inside
        "{\"a\":" + Nested(kMaxJsonNesting) + "}",
        Arrays(kMaxJsonValues), // one value too many, with the outer array
        Arrays(1000000),        // a heap of small values: refused, never built
    };
    for (const std::string& text : refused) {
        EXPECT_FALSE(ParseJson(text)) << text.substr(0, 40);
        EXPECT_FALSE(ParseJsonByKey(text)) << text.substr(0, 40);
    }
    EXPECT_TRUE(ParseJsonByKey(Nested(kMaxJsonNesting)));
    EXPECT_TRUE(ParseJsonByKey(Arrays(kMaxJsonValues - 1)));
    const auto byKey = ParseJsonByKey(" {\"b\": [1, 2.5, \"x\", null, true], \"a\": {\"c\": 1}}\n");
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->dump(), "{\"a\":{\"c\":1},\"b\":[1,2.5,\"x\",null,true]}");
    // Huge but finite numbers and whole numbers beyond 64 bits read as doubles.
    const auto big = ParseJson("[1e308, 123456789012345678901234567890]");
    ASSERT_TRUE(big);
    EXPECT_EQ((*big)[0].get<double>(), 1e308);
    EXPECT_EQ((*big)[1].get<double>(), 123456789012345678901234567890.0);
}

TEST(JsonNumber, PrintsAsItAlwaysHasAndReadsBackBitForBit) {
    const struct {
        Json value;
        const char* text;
    } cases[] = {
        {JsonNumber(10.0), "10"},
        {JsonNumber(2.25), "2.25"},
        {JsonNumber(-150.04999999999998), "-150.04999999999998"},
        {JsonNumber(-0.0), "-0.0"},
        {JsonNumber(1e300), "1e+300"},
        {JsonNumber(std::numeric_limits<double>::quiet_NaN()), "null"},
        {JsonNumber(-std::numeric_limits<double>::infinity()), "null"},
        {JsonNumber(0.1f), "0.1"},
        {JsonNumber(1013.25f), "1013.25"},
        {JsonNumber(-3.0f), "-3"},
        {JsonNumber(std::numeric_limits<float>::infinity()), "null"},
        {JsonFloats({0.1f, 20.0f}), "[0.1,20]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DumpJson(c.value), c.text);

    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> metres(-200.0, 20000.0);
    std::vector<double> values(2000);
    for (double& v : values)
        v = metres(random);
    values.push_back(std::numeric_limits<double>::denorm_min());
    values.push_back(std::numeric_limits<double>::max());
    const auto read = ParseJson(DumpJson(JsonNumbers(values)));
    ASSERT_TRUE(read);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double back = (*read)[i].get<double>();
        ASSERT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i];
    }
}

TEST(DumpJson, TextThatIsNotUtf8NeverThrows) {
    EXPECT_EQ(DumpJson(Json("a\xFF"
                            "b\"\x01")),
              "\"a\xEF\xBF\xBD"
              "b\\\"\\u0001\"");
    EXPECT_EQ(DumpJson(Json::object({{"k", "\xC5\xBC"}}), 2), "{\n  \"k\": \"\xC5\xBC\"\n}");
}

TEST(WholeNumber, AnyNumberWithAWholeValueInRange) {
    const auto whole = [](const char* text, long long lowest, long long highest) {
        return WholeNumber(*ParseJson(text), lowest, highest);
    };
    EXPECT_EQ(whole("7", 0, 10), 7);
    EXPECT_EQ(whole("-1", -1, 2), -1);
    EXPECT_EQ(whole("3.0", 0, 10), 3);
    EXPECT_EQ(whole("1e3", 0, 4294967295), 1000);
    EXPECT_EQ(whole("4294967295", 0, 4294967295), 4294967295);
    for (const char* text : {"11", "-2", "2.5", "\"3\"", "null", "true", "18446744073709551615", "1e300"})
        EXPECT_FALSE(whole(text, -1, 10)) << text;
    EXPECT_FALSE(Member(*ParseJson("[1]"), "a"));
    EXPECT_EQ(*Member(*ParseJson("{\"a\": 1}"), "a"), 1);
}

} // namespace
} // namespace alt

namespace alt {
namespace {

// Every string and key of the output is what the program's one UTF-8 check lets through: a byte that
// starts no well-formed sequence (overlong, surrogate, past U+10FFFF, cut short) becomes U+FFFD there.
TEST(DumpJson, EveryStringIsWellFormedUtf8ByTheOneCheck) {
    for (const std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82",
                                  "a\xF0\x9F\x98", "\xC5\xBC\xFF\xC5\xBC", "\xF8\x88\x80\x80\x80"}) {
        const std::string good = ValidUtf8(bad);
        ASSERT_TRUE(IsValidUtf8(good));
        EXPECT_EQ(DumpJson(Json(bad)), "\"" + good + "\"") << DumpJson(Json(bad));
        EXPECT_EQ(DumpJson(Json::object({{bad, Json::array({bad, 1})}})),
                  "{\"" + good + "\":[\"" + good + "\",1]}");
    }
    EXPECT_EQ(DumpJson(Json("Zofia \xC5\x81\xC4\x99"
                            "cka")),
              "\"Zofia \xC5\x81\xC4\x99"
              "cka\"");
}

} // namespace
} // namespace alt
