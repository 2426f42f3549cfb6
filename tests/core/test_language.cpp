#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "core/language.h"
#include "core/texts.h"

namespace alt {
namespace {

// A text written with one language missing must not compile: a pair is made only from an entry of the
// catalogue, where every entry holds one text per language; never from one text, nor from none.
template <class T>
concept MadeFromOneText = requires {
    T{"tylko po polsku"};
};
static_assert(!MadeFromOneText<TextPair>);
static_assert(!std::is_default_constructible_v<TextPair>);
static_assert(std::is_constructible_v<TextPair, TextId>);

TEST(Language, APairPicksItsEntrysTextInEachLanguage) {
    const TextPair yes = text::ZeroingItems[1];
    EXPECT_STREQ(yes.Pick(Language::Polish), "Tak");
    EXPECT_STREQ(yes.Pick(Language::English), "Yes");
}

TEST(Language, LangOptionTakesPlOrEnOnly) {
    const struct {
        std::string_view value;
        std::optional<Language> language;
    } cases[] = {
        {"pl", Language::Polish}, {"en", Language::English}, {"", std::nullopt},   {"PL", std::nullopt},
        {"En", std::nullopt},     {"pl ", std::nullopt},     {"p", std::nullopt},  {"english", std::nullopt},
        {"0", std::nullopt},      {"1", std::nullopt},       {"de", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLanguage(c.value), c.language) << "--lang " << c.value;
    for (const Language language : kLanguages)
        EXPECT_EQ(ParseLanguage(LanguageCode(language)), language);
}

// The parameter file keeps 0 for Polish and 1 for English; whatever else a file holds reads as English.
TEST(Language, StoredValueBothWays) {
    const struct {
        int32_t stored;
        Language language;
    } cases[] = {
        {0, Language::Polish},   {1, Language::English},         {2, Language::English},
        {-2, Language::English}, {INT32_MAX, Language::English}, {INT32_MIN, Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromStored(c.stored), c.language) << c.stored;

    EXPECT_EQ(StoredLanguage(Language::Polish), 0);
    EXPECT_EQ(StoredLanguage(Language::English), 1);
    for (const Language language : kLanguages)
        EXPECT_EQ(LanguageFromStored(StoredLanguage(language)), language);
}

} // namespace
} // namespace alt
