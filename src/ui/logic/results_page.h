#pragma once
// The contest's results as one printable page: the contest's name and the date, the overall ranking
// (best valid round, then the second) with a column per round, and each round's own ranking. HTML for
// the toolkit's text document; every text from the folder is escaped, names and reasons are free text.
#include <string>

#include "contest/results_page.h"
#include "core/language.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

// The results' title for the PDF's and the print job's metadata: "Wyniki zawodów — NAME".
std::string ResultsDocumentTitle(const ContestView& contest, Language languageIndex);

std::string ResultsHtml(const ContestView& contest, Language languageIndex, const std::string& date);

// Texts of the folder escaped as on the published standings page.
using contest::HtmlEscaped;

} // namespace alt::ui
