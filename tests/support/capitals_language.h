#pragma once
// A made-up third language for tests: every English text of the catalogue in capitals, installed as an
// extra column under --lang "xx". What a window or a command shows in it may hold no lowercase word.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "core/text_catalogue.h"

namespace alt::testing {

inline constexpr Language kCapitals = static_cast<Language>(kLanguageCount);

inline std::string Capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

inline Language InstallCapitals() {
    static const bool installed = [] {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < kTextCount; ++i)
            texts.push_back(Capitals(CatalogueText(static_cast<TextId>(i), Language::English)));
        InstallExtraLanguage(kCapitals, "xx", std::move(texts));
        return true;
    }();
    (void)installed;
    return kCapitals;
}

// The words of `text` left in another language: runs of three or more lowercase letters (Polish ones
// included), with `data` (names, paths, units the test put there) taken out first.
inline std::vector<std::string> LowercaseWords(std::string text, const std::vector<std::string>& data = {}) {
    for (const std::string& d : data)
        for (std::size_t at; !d.empty() && (at = text.find(d)) != std::string::npos;)
            text.replace(at, d.size(), " ");
    static constexpr std::string_view kPolishLower[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż"};
    std::vector<std::string> words;
    std::string run;
    int letters = 0;
    const auto end = [&] {
        if (letters >= 3) words.push_back(run);
        run.clear();
        letters = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        bool lower = std::islower(static_cast<unsigned char>(text[i])) != 0;
        std::size_t width = 1;
        for (std::string_view p : kPolishLower)
            if (text.compare(i, p.size(), p) == 0) lower = true, width = p.size();
        if (lower) {
            run += text.substr(i, width);
            ++letters;
        } else {
            end();
        }
        i += width;
    }
    end();
    return words;
}

} // namespace alt::testing
