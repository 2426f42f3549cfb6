/*
 * Turns analysis results into the text shown for a flight: the read-out, apex labels, cursor box,
 * statistics table and statistics lines. Measured values go through Figure, which rounds them,
 * adds the unit and puts kNoFigure where there is no usable number. The table and the lines are
 * both driven by kRows, so a figure added there appears in both. AppendRobustApexRows extends a
 * table that StatisticsTable has built and relies on the same column order.
 */
#include "ui/logic/chart_texts.h"

#include <cmath>
#include <cstdio>

#include "core/texts.h"

namespace alt::ui {

namespace {

// With one decimal, -0.04 prints as "-0.0" and becomes "0.0", while -0.4 keeps its sign because of
// the 4. The size passed to snprintf limits the text to 63 characters.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // "-0.0" reads as a sign where there is none.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    return text;
}

struct StatRow {
    const TextPair* name;
    // A pointer to member, so the same row can read its figure from either flight's statistics.
    std::optional<double> analysis::FlightStatistics::*figure;
    int decimals;
    const char* unit;
};

// The order here is the order of the rows in the table and of the figures in a line. Times have
// two decimals, heights and speeds one.
constexpr StatRow kRows[] = {
    {&text::StatLaunch, &analysis::FlightStatistics::launchSeconds, 2, "s"},
    {&text::StatToApex, &analysis::FlightStatistics::apexTimeSeconds, 2, "s"},
    {&text::StatApex, &analysis::FlightStatistics::rawApexMetres, 1, "m"},
    {&text::StatEstimate, &analysis::FlightStatistics::apexMetres, 1, "m"},
    {&text::StatLanding, &analysis::FlightStatistics::landingSeconds, 2, "s"},
    {&text::StatDuration, &analysis::FlightStatistics::durationSeconds, 2, "s"},
    {&text::StatMaxClimb, &analysis::FlightStatistics::maxClimbMetresPerSecond, 1, "m/s"},
    {&text::StatMeanDescent, &analysis::FlightStatistics::meanDescentMetresPerSecond, 1, "m/s"},
};

// The estimate row only says something when it differs from the raw apex (a filtered flight).
bool ShowsEstimate(const analysis::FlightStatistics* s) {
    // Both values must be present. The small tolerance keeps rounding noise in the doubles from
    // counting as a difference.
    return s != nullptr && s->apexMetres && s->rawApexMetres &&
           std::abs(*s->apexMetres - *s->rawApexMetres) > 1e-9;
}

} // namespace

std::string Figure(std::optional<double> value, int decimals, const char* unit) {
    // Missing, NaN and infinite values look the same to the user. The unit is left out too, so the
    // placeholder stands alone.
    if (!value || !std::isfinite(*value)) return kNoFigure;
    std::string text = Fixed(*value, decimals);
    if (unit != nullptr && *unit != '\0') text += std::string(" ") + unit;
    return text;
}

// Parts are joined by three spaces. With compareShown set, the comparison's part appears even
// without a value, as kNoFigure; an empty `robust` adds nothing.
std::string ReadOutText(const analysis::ReadOut& r, bool compareShown, Language lang,
                        const std::string& robust) {
    std::string text = std::string(text::ReadTime.Pick(lang)) + " " + Figure(r.seconds, 2, "s") + "   " +
                       text::ReadAltitude.Pick(lang) + " " + Figure(r.metres, 1, "m") + "   " +
                       text::ReadClimb.Pick(lang) + " " + Figure(r.climb, 1, "m/s");
    if (compareShown)
        text += std::string("   ") + text::ReadCompare.Pick(lang) + " " + Figure(r.compareMetres, 1, "m");
    if (!robust.empty()) text += "   " + robust;
    return text;
}

std::string RobustReadOut(const std::optional<analysis::RobustApex>& apex, Language lang) {
    // The empty result makes ReadOutText leave the part out, separator included.
    if (!apex || !apex->computed) return {};
    std::string text = std::string(text::StatRobustApex.Pick(lang)) + " " + Figure(apex->apexMetres, 1, "m") +
                       " ± " + Figure(apex->bandMetres, 1, "m");
    // Just the number of doubts fits here; AppendRobustApexRows spells them out in the table.
    if (!apex->doubts.empty())
        text += std::string(" (") + text::StatDoubts.Pick(lang) + ": " + std::to_string(apex->doubts.size()) +
                ")";
    return text;
}

std::string ApexLabel(const analysis::ApexPoint& apex, std::optional<double> axisSeconds) {
    const std::string onAxis = Figure(axisSeconds, 2, "s");
    const std::string own = Figure(apex.seconds, 2, "s");
    // The rounded texts are compared, not the numbers, so a difference too small to print adds
    // nothing. An own time of 12.304 s and an axis time of 12.301 s both read "12.30 s" and appear
    // once. With the axis at 14 s the label ends in "14.00 s (12.30 s)".
    const bool elsewhere = apex.seconds && own != onAxis;
    return Figure(apex.metres, 1, "m") + " · " + onAxis + (elsewhere ? " (" + own + ")" : std::string());
}

// Gives three lines whatever the span holds; a missing value appears as kNoFigure, so the box
// keeps its shape.
std::vector<std::string> CursorLines(const analysis::CursorSpan& span) {
    return {"Δt " + Figure(span.seconds, 2, "s"), "Δh " + Figure(span.metres, 1, "m"),
            "Δh/Δt " + Figure(span.metresPerSecond, 1, "m/s")};
}

// A null pointer means that flight gets no column. With both null the table is empty, which the
// chart takes as no panel.
TextTable StatisticsTable(const analysis::FlightStatistics* current,
                          const analysis::FlightStatistics* compare, Language lang) {
    TextTable table;
    if (current == nullptr && compare == nullptr) return table;
    // The first cell is blank because the column below it holds the row names.
    std::vector<std::string> heading{""};
    if (current != nullptr) heading.emplace_back(text::StatCurrentFlight.Pick(lang));
    if (compare != nullptr) heading.emplace_back(text::StatCompareFlight.Pick(lang));
    table.push_back(std::move(heading));
    for (const StatRow& row : kRows) {
        // The row is recognised by the address of its name. It stays if either flight has a
        // differing estimate, and then both columns are filled.
        if (row.name == &text::StatEstimate && !ShowsEstimate(current) && !ShowsEstimate(compare)) continue;
        std::vector<std::string> line{row.name->Pick(lang)};
        // The flights must come in the same order as in the heading, or figures would land under
        // the wrong flight.
        for (const auto* s : {current, compare})
            if (s != nullptr) line.push_back(Figure(s->*row.figure, row.decimals, row.unit));
        table.push_back(std::move(line));
    }
    return table;
}

// Pass null for exactly the flights that were null for StatisticsTable; otherwise the new cells
// would not line up with the headings.
void AppendRobustApexRows(TextTable& table, const analysis::RobustApex* current,
                          const analysis::RobustApex* compare, Language lang) {
    // An empty table stays empty, so these two rows cannot bring up a panel by themselves.
    if (table.empty()) return;
    std::vector<std::string> apex{text::StatRobustApex.Pick(lang)};
    std::vector<std::string> doubts{text::StatDoubts.Pick(lang)};
    for (const auto* r : {current, compare}) {
        if (r == nullptr) continue;
        // An apex that was not computed still takes a cell in both rows, which keeps the next
        // flight in its own column.
        if (!r->computed) {
            apex.emplace_back(kNoFigure);
            doubts.emplace_back(kNoFigure);
            continue;
        }
        apex.push_back(Figure(r->apexMetres, 1, "m") + " ± " + Figure(r->bandMetres, 1, "m"));
        std::string words;
        for (const analysis::ApexDoubt doubt : r->doubts)
            words += (words.empty() ? "" : "; ") + std::string(analysis::ApexDoubtText(doubt).Pick(lang));
        // No doubts gives kNoFigure rather than a blank cell.
        doubts.push_back(words.empty() ? kNoFigure : words);
    }
    table.push_back(std::move(apex));
    table.push_back(std::move(doubts));
}

// One line of text per flight given, current first. Unlike in the table, each flight decides for
// itself whether its estimate is shown, since there are no columns to keep level.
std::vector<std::string> StatisticsLines(const analysis::FlightStatistics* current,
                                         const analysis::FlightStatistics* compare, Language lang) {
    std::vector<std::string> lines;
    auto line = [lang](const analysis::FlightStatistics& s, const TextPair& name) {
        std::string text = std::string("        ") + name.Pick(lang) + ":";
        for (const StatRow& row : kRows) {
            if (row.name == &text::StatEstimate && !ShowsEstimate(&s)) continue;
            text += std::string("  ") + row.name->Pick(lang) + " " +
                    Figure(s.*row.figure, row.decimals, row.unit);
        }
        return text;
    };
    if (current != nullptr) lines.push_back(line(*current, text::StatCurrentFlight));
    if (compare != nullptr) lines.push_back(line(*compare, text::StatCompareFlight));
    return lines;
}

} // namespace alt::ui
