#include "app/robust_apex_report.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "core/texts.h"
#include "core/utf8.h"

namespace alt::cli {

namespace {

// Labelled and written as the report's other lines are, in every language (scripts read them); only the
// doubts' words follow the user's language.
constexpr const char* kRobustApexLabel = "Robust apex:";
constexpr const char* kDoubtLabel = "Doubt:";

std::string OneDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// `label` padded with blanks to `width` characters (a Polish letter counts once).
std::string Padded(const char* label, int width) {
    std::string text = label;
    const int shown = static_cast<int>(Utf8Width(text));
    if (shown < width) text.append(static_cast<std::size_t>(width - shown), ' ');
    return text;
}

} // namespace

Json RobustApexJson(const analysis::RobustApex& apex) {
    if (!apex.computed) return nullptr;
    Json object = Json::object();
    object["value_m"] = JsonNumber(apex.apexMetres);
    object["band_m"] = JsonNumber(apex.bandMetres);
    Json doubts = Json::array();
    for (const analysis::ApexDoubt doubt : apex.doubts)
        doubts.push_back(analysis::ApexDoubtCode(doubt));
    object["doubts"] = std::move(doubts);
    return object;
}

void PrintRobustApexText(std::ostream& out, const analysis::RobustApex& apex, Language language, int width) {
    out << Padded(kRobustApexLabel, width);
    if (!apex.computed) {
        out << "-\n";
        return;
    }
    out << OneDecimal(apex.apexMetres) << " m \u00b1 " << OneDecimal(apex.bandMetres) << " m\n";
    for (const analysis::ApexDoubt doubt : apex.doubts)
        out << Padded(kDoubtLabel, width) << analysis::ApexDoubtText(doubt).Pick(language) << "\n";
}

} // namespace alt::cli
