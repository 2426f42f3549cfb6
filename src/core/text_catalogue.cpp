/*
 * Looks texts up by identifier and language. The built-in languages sit in a constant table
 * expanded from the catalogue, read without a lock; further columns can be added at run time and
 * are reached only under a mutex.
 */
#include "core/text_catalogue.h"

#include <array>
#include <deque>
#include <mutex>
#include <optional>

#include "core/version.h"

namespace alt {
namespace {

// One row of the catalogue: as many texts as there are languages, in the order of Language.
template <class... Texts> constexpr std::array<const char*, kLanguageCount> Row(Texts... texts) {
    static_assert(sizeof...(Texts) == kLanguageCount,
                  "every catalogue entry holds one text for each language");
    return {texts...};
}

// The same list also generates TextId, so a row's position equals its identifier's value.
constexpr std::array<std::array<const char*, kLanguageCount>, kTextCount> kTexts{{
#define ALT_TEXT(id, ...) Row(__VA_ARGS__),
#include "core/text_catalogue.def"
#undef ALT_TEXT
}};

struct ExtraColumn {
    Language language;
    std::string code;
    std::vector<std::string> texts;
};

std::mutex& ExtraLock() {
    static std::mutex lock;
    return lock;
}
// A deque: the texts handed out stay where they are when another column is added.
std::deque<ExtraColumn>& ExtraColumns() {
    static std::deque<ExtraColumn> columns;
    return columns;
}

} // namespace

const char* CatalogueText(TextId id, Language language) {
    const auto index = static_cast<std::size_t>(id);
    const auto column = static_cast<std::size_t>(language);
    // Language values below kLanguageCount never reach the extra columns.
    if (column < kLanguageCount) return kTexts[index][column];
    const std::lock_guard hold(ExtraLock());
    for (const ExtraColumn& extra : ExtraColumns())
        if (extra.language == language && index < extra.texts.size()) return extra.texts[index].c_str();
    // Also reached when an extra column is too short for this identifier.
    return kTexts[index][kLanguageCount - 1];
}

void InstallExtraLanguage(Language language, std::string code, std::vector<std::string> texts) {
    const std::lock_guard hold(ExtraLock());
    // Nothing replaces an earlier column: with a language or code added twice, the lookups find
    // the first.
    ExtraColumns().push_back({language, std::move(code), std::move(texts)});
}

std::optional<Language> ExtraLanguageNamed(std::string_view code) {
    const std::lock_guard hold(ExtraLock());
    for (const ExtraColumn& extra : ExtraColumns())
        if (extra.code == code) return extra.language;
    return std::nullopt;
}

} // namespace alt
