#pragma once
// The words and figures the chart prints beside its curves: the read-out under the pointer, the apex
// label, the cursor box and the flight statistics. A figure that is not there shows "—".
#include <optional>
#include <string>
#include <vector>

#include "analysis/chart_analysis.h"
#include "analysis/flight_statistics.h"
#include "analysis/robust_apex.h"
#include "core/language.h"

namespace alt::ui {

inline constexpr const char* kNoFigure = "—";

// `value` with `decimals` and a blank and `unit` after it (no unit when empty), or "—".
std::string Figure(std::optional<double> value, int decimals, const char* unit);

// "czas 10.85 s   wysokość 149.9 m   wznoszenie 12.3 m/s   porównanie 140.2 m"; the comparison only
// when one is shown.
// `robust` (from RobustReadOut) ends the line when given.
std::string ReadOutText(const analysis::ReadOut& readOut, bool compareShown, Language languageIndex,
                        const std::string& robust = {});

// "odporny szczyt 198.1 m ± 0.4 m", with "(wątpliwości: 2)" after it when it names doubts; empty when
// nothing was estimated.
std::string RobustReadOut(const std::optional<analysis::RobustApex>& apex, Language languageIndex);

// "149.9 m · 10.85 s": the time where the marker stands on the time axis, and the flight's own time in
// brackets when the comparison is drawn elsewhere ("149.9 m · 32.00 s (12.90 s)").
std::string ApexLabel(const analysis::ApexPoint& apex, std::optional<double> axisSeconds);

// "Δt 2.50 s", "Δh 12.3 m", "Δh/Δt 4.9 m/s"
std::vector<std::string> CursorLines(const analysis::CursorSpan& span);

// The statistics panel: a heading row (empty first cell, then the flights' names) and one row per
// figure. A flight that is not shown is left out.
using TextTable = std::vector<std::vector<std::string>>;
TextTable StatisticsTable(const analysis::FlightStatistics* current,
                          const analysis::FlightStatistics* compare, Language languageIndex);
// Below the panel's figures: the robust apex of each flight with its band ("198.1 m ± 0.4 m") and its
// doubts in words ("—" without); `current` and `compare` as the table's columns. Nothing on an empty table.
void AppendRobustApexRows(TextTable& table, const analysis::RobustApex* current,
                          const analysis::RobustApex* compare, Language languageIndex);
// The same figures as one line per flight, for the print title.
std::vector<std::string> StatisticsLines(const analysis::FlightStatistics* current,
                                         const analysis::FlightStatistics* compare, Language languageIndex);

} // namespace alt::ui
