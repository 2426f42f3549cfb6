#include "app/robust_apex_report.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "core/texts.h"

namespace alt::cli {

namespace {

constexpr TextPair kRobustApexLabel{"Odporny szczyt:", "Robust apex:"};
constexpr TextPair kDoubtLabel{"Wątpliwość:", "Doubt:"};

// One decimal with the language's decimal mark: a comma in Polish.
std::string OneDecimal(double value, Language language) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    std::string text = buffer;
    if (language == Language::Polish)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

// `label` padded with blanks to `width` characters (a Polish letter counts once).
std::string Padded(const char* label, int width) {
    std::string text = label;
    int shown = 0;
    for (const char c : text)
        shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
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
    out << Padded(kRobustApexLabel.Pick(language), width);
    if (!apex.computed) {
        out << "-\n";
        return;
    }
    out << OneDecimal(apex.apexMetres, language) << " m \u00b1 " << OneDecimal(apex.bandMetres, language)
        << " m\n";
    for (const analysis::ApexDoubt doubt : apex.doubts)
        out << Padded(kDoubtLabel.Pick(language), width) << analysis::ApexDoubtText(doubt).Pick(language)
            << "\n";
}

} // namespace alt::cli
