#pragma once
// The two languages of every text, how --lang names them and how the parameter file stores them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace alt {

// The values are the ones the parameter file stores.
enum class Language : int { Polish = 0, English = 1 };

inline constexpr std::size_t kLanguageCount = 2;
inline constexpr std::array<Language, kLanguageCount> kLanguages = {Language::Polish, Language::English};

// The value of --lang, for the window and the command line alike: "pl" or "en", nothing else.
constexpr std::optional<Language> ParseLanguage(std::string_view value) {
    if (value == "pl") return Language::Polish;
    if (value == "en") return Language::English;
    return std::nullopt;
}
// The word --lang takes for `language`.
constexpr std::string_view LanguageCode(Language language) {
    return language == Language::Polish ? "pl" : "en";
}

// The parameter file keeps 0 for Polish; any other value there has always meant English.
constexpr Language LanguageFromStored(int32_t stored) {
    return stored == 0 ? Language::Polish : Language::English;
}
constexpr int32_t StoredLanguage(Language language) {
    return static_cast<int32_t>(language);
}

} // namespace alt
