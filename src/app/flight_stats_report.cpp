/*
 * Turns flight statistics into a JSON object or aligned text lines. Both forms walk one table, so
 * a figure added there appears in both, in the table's order. The text form alone uses the label,
 * decimals and unit.
 */
#include "app/flight_stats_report.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace alt::cli {

namespace {

struct Figure {
    const char* key;
    const char* label;
    // A pointer to member: it names the field, and stats.*f.value reads it from the statistics at
    // hand.
    std::optional<double> analysis::FlightStatistics::*value;
    int decimals;
    const char* unit;
};

constexpr Figure kFigures[] = {
    {"launch_s", "Launch:              ", &analysis::FlightStatistics::launchSeconds, 2, " s"},
    {"apex_time_s", "Launch to apex:      ", &analysis::FlightStatistics::apexTimeSeconds, 2, " s"},
    {"apex_m", "Apex:                ", &analysis::FlightStatistics::apexMetres, 1, " m"},
    {"landing_s", "Landing:             ", &analysis::FlightStatistics::landingSeconds, 2, " s"},
    {"duration_s", "Flight duration:     ", &analysis::FlightStatistics::durationSeconds, 2, " s"},
    {"max_climb_m_s", "Highest climb rate:  ", &analysis::FlightStatistics::maxClimbMetresPerSecond, 1,
     " m/s"},
    {"mean_descent_m_s", "Mean descent rate:   ", &analysis::FlightStatistics::meanDescentMetresPerSecond, 1,
     " m/s"},
};

} // namespace

Json StatsJson(const analysis::FlightStatistics& stats) {
    Json object = Json::object();
    for (const Figure& f : kFigures) {
        const std::optional<double>& v = stats.*f.value;
        object[f.key] = v ? JsonNumber(*v) : Json(nullptr); // null too when not finite
    }
    return object;
}

void PrintStatsText(std::ostream& out, const analysis::FlightStatistics& stats) {
    for (const Figure& f : kFigures) {
        out << f.label;
        const std::optional<double>& v = stats.*f.value;
        // Tests presence before reading the value; an infinity or NaN prints as a dash as well.
        if (v && std::isfinite(*v)) {
            char buffer[64];
            // The precision comes from the table: 12.34 with 1 decimal prints as 12.3. A text over
            // 63 characters is cut to fit the buffer.
            std::snprintf(buffer, sizeof buffer, "%.*f", f.decimals, *v);
            out << buffer << f.unit << "\n";
        } else {
            out << "-\n";
        }
    }
}

} // namespace alt::cli
