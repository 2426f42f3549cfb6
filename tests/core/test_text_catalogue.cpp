// The one catalogue of texts: every entry holds a text for each language, and one more language is one
// more column that every text the program shows then comes from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/texts.h"
#include "support/capitals_language.h"

namespace alt {
namespace {

TEST(TextCatalogue, EveryEntryHasATextInEachLanguageAndTheExtraColumnAnswersForItsOwn) {
    const Language capitals = testing::InstallCapitals();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        for (const Language language : kLanguages)
            ASSERT_NE(CatalogueText(id, language), nullptr) << i;
        const std::string english = CatalogueText(id, Language::English);
        EXPECT_EQ(CatalogueText(id, capitals), testing::Capitals(english)) << i;
        differing += std::string(CatalogueText(id, Language::Polish)) != english;
    }
    // Not a table of copies: the two built-in columns are told apart almost everywhere.
    EXPECT_GT(differing, kTextCount * 3 / 4);
    // A pair of the catalogue answers in the extra language; --lang names it.
    EXPECT_STREQ(TextPair(text::CaptionProblem).Pick(capitals), "ALTIMETER - ERROR");
    EXPECT_EQ(ParseLanguage("xx"), capitals);
    // A language value no column names reads the last built-in one rather than past the table.
    EXPECT_STREQ(CatalogueText(TextId::CaptionProblem, static_cast<Language>(kLanguageCount + 7)),
                 "Altimeter - error");
}

TEST(TextCatalogue, LowercaseWordsFindTextsLeftInAnotherLanguage) {
    const struct {
        const char* text;
        std::vector<std::string> data;
        std::vector<std::string> words;
    } cases[] = {
        {"ALTIMETER - ERROR 12.5 m hPa", {}, {}},
        {"ALTIMETER - error", {}, {"error"}},
        {"BŁĄD zapisu", {}, {"zapisu"}},
        {"ZAŻÓŁĆ", {}, {}},
        {"żół", {}, {"żół"}},
        {"FILE /tmp/flight.alt", {"/tmp/flight.alt"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testing::LowercaseWords(c.text, c.data), c.words) << c.text;
}

} // namespace
} // namespace alt
