/*
 * Checks UTF-8 validation, sequence lengths, repair, code page detection and trimming on small
 * literals. Multibyte input is spelled as escaped bytes, so the source file's encoding cannot
 * change it. One repair result goes back through the validator, which ties the two to the same
 * idea of malformed.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/trimmed.h"
#include "core/utf8.h"

namespace alt {
namespace {

// Each malformed kind the check refuses, and its neighbours that are well-formed.
TEST(Utf8, RefusesOverlongSurrogatesPastTheLastCodePointAndCutSequences) {
    for (const char* bad :
         {"\xC0\xAF", "\xC1\xBF", "\xE0\x80\xAF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", // overlong
          "\xED\xA0\x80", "\xED\xBF\xBF",                                             // surrogates
          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF",                             // past U+10FFFF
          "\xC3", "\xE2\x82", "\xF0\x9F\x98", "a\x80", "\xE2\x28\xA1", "\xF8\x88\x80\x80\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    // The good strings sit on the edges of the bad ones: U+0080, U+0800, U+D7FF, U+E000, U+10000
    // and U+10FFFF.
    for (const char* good :
         {"", "plain", "\xC2\x80", "\xC3\xB3", "\xE0\xA0\x80", "\xE2\x82\xAC", "\xED\x9F\xBF", "\xEE\x80\x80",
          "\xF0\x90\x80\x80", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(IsValidUtf8(good)) << good;
}

TEST(Utf8, SequenceLengthAtEachStart) {
    // Characters start at bytes 0, 1, 3 and 6; the lead byte at 10 has no continuation.
    const std::string text = "a\xC5\xBC\xE2\x82\xAC\xF0\x9F\x98\x80\xC5";
    EXPECT_EQ(Utf8SequenceLength(text, 0), 1u);
    EXPECT_EQ(Utf8SequenceLength(text, 1), 2u);
    EXPECT_EQ(Utf8SequenceLength(text, 2), 0u); // a continuation byte starts nothing
    EXPECT_EQ(Utf8SequenceLength(text, 3), 3u);
    EXPECT_EQ(Utf8SequenceLength(text, 6), 4u);
    EXPECT_EQ(Utf8SequenceLength(text, 10), 0u); // cut at the end
}

TEST(Utf8, StrayBytesBecomeReplacementCharacters) {
    EXPECT_EQ(ValidUtf8("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"), "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");
    // Each byte of the refused surrogate is replaced separately, so three bytes give three U+FFFD.
    EXPECT_EQ(ValidUtf8("a\xED\xA0\x80z"), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz");
    EXPECT_EQ(ValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(IsValidUtf8(ValidUtf8("\xF4\x90\x80\x80\xC3")));
}

TEST(Utf8, TellsUtf8FromASingleByteCodePage) {
    EXPECT_FALSE(HasUtf8Sequence("plain"));
    EXPECT_FALSE(HasUtf8Sequence("Za\xBF\xF3\xB3\xE6")); // Windows-1250
    EXPECT_FALSE(HasUtf8Sequence("\xED\xA0\x80"));       // a surrogate is no UTF-8
    // One whole multibyte sequence is enough, even after an invalid byte.
    EXPECT_TRUE(HasUtf8Sequence("\xFF K\xC5\x82os"));
}

TEST(Trimmed, DropsTheBlanksAtBothEnds) {
    EXPECT_EQ(Trimmed(" \t a b \t"), "a b");
    EXPECT_EQ(Trimmed(" \t "), "");
    EXPECT_EQ(Trimmed("\ta ", " "), "\ta");
}

} // namespace
} // namespace alt
