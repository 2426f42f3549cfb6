#pragma once
// The flight statistics as `info --stats` prints them and as the `stats` key of `info --json`.
#include <iosfwd>

#include "analysis/flight_statistics.h"
#include "core/json.h"

namespace alt::cli {

// {"launch_s":..,"apex_time_s":..,"apex_m":..,"landing_s":..,"duration_s":..,"max_climb_m_s":..,
// "mean_descent_m_s":..}; null where a figure is undefined.
Json StatsJson(const analysis::FlightStatistics& stats);

// One figure a line, aligned as the other `info` lines; "-" where a figure is undefined.
void PrintStatsText(std::ostream& out, const analysis::FlightStatistics& stats);

} // namespace alt::cli
