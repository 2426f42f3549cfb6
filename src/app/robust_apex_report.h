#pragma once
// The robust apex as filter and info print it: a JSON object, or a line in the user's language with
// one line per doubt.
#include <iosfwd>

#include "analysis/robust_apex.h"
#include "core/json.h"
#include "core/language.h"

namespace alt::cli {

// {"value_m", "band_m", "doubts": [code, ...]}; null when nothing was estimated.
Json RobustApexJson(const analysis::RobustApex& apex);

// "Robust apex: 198.1 m ± 0.4 m" in every language after `label` blanks
// of alignment, then "Doubt: ..." for each doubt; "-" when nothing was estimated.
void PrintRobustApexText(std::ostream& out, const analysis::RobustApex& apex, Language language, int width);

} // namespace alt::cli
