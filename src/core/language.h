#pragma once
// The two languages of every text, how --lang names them and how the parameter file stores them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/enum_names.h"

namespace alt {

// The values are the ones the parameter file stores.
enum class Language : int { Polish = 0, English = 1 };

// The word --lang takes for `language`, and the languages' one table (core/enum_names.h).
constexpr std::string_view LanguageCode(Language language) {
    switch (language) {
    case Language::Polish:
        return "pl";
    case Language::English:
        return "en";
    }
    return {};
}

inline constexpr std::size_t kLanguageCount = EnumCount<Language, LanguageCode>();
inline constexpr std::array<Language, kLanguageCount> kLanguages = EnumValues<Language, LanguageCode>();

// The words --lang takes, in the table's order, between `separator`: "pl|en" or "pl or en".
inline std::string LanguageWords(std::string_view separator) {
    std::string words;
    for (const Language language : kLanguages)
        words += (words.empty() ? "" : std::string(separator)) + std::string(LanguageCode(language));
    return words;
}

// The language a test installed beside the built-in ones under --lang `code` (core/text_catalogue.h).
std::optional<Language> ExtraLanguageNamed(std::string_view code);

// The value of --lang, for the window and the command line alike: "pl" or "en", nothing else.
constexpr std::optional<Language> ParseLanguage(std::string_view value) {
    if (const auto language = EnumNamed<Language, LanguageCode>(value)) return language;
    if (std::is_constant_evaluated()) return std::nullopt;
    return ExtraLanguageNamed(value);
}

// The parameter file keeps a language's value (0 for Polish); any value no language has has always meant
// English.
constexpr Language LanguageFromStored(int32_t stored) {
    for (const Language language : kLanguages)
        if (static_cast<int32_t>(language) == stored) return language;
    return Language::English;
}
constexpr int32_t StoredLanguage(Language language) {
    return static_cast<int32_t>(language);
}

} // namespace alt
