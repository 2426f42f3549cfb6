#pragma once
// The catalogue of texts: for each identifier one text per language, all written in
// core/text_catalogue.def. A language is one column there; a text missing for one does not compile.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"
#include "core/text_id.h"

namespace alt {

// The text of `id` in `language`. A language value past the built-in ones that no extra column names
// reads the last built-in column.
const char* CatalogueText(TextId id, Language language);

// Tests only: one more column, for a language value past the built-in ones, named `code` on --lang, so
// that a test can show every text in a language the program does not ship. `texts` holds one text per
// identifier, in the catalogue's order. Not for the programs themselves: they keep no global state.
void InstallExtraLanguage(Language language, std::string code, std::vector<std::string> texts);

} // namespace alt
