// The statistics as `info` prints them: exactly the seven keys, null and "-" where undefined.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "app/flight_stats_report.h"

namespace alt::cli {
namespace {

// The exact string also fixes key order and number format: 10 prints without a decimal part.
// Landing and duration are left unset and must come out as null, just like the NaN.
TEST(FlightStatsReport, JsonHasTheSevenKeysWithNullWhereUndefined) {
    analysis::FlightStatistics s;
    s.launchSeconds = 2.25;
    s.apexTimeSeconds = 9.75;
    s.apexMetres = 100.5;
    s.maxClimbMetresPerSecond = 10;
    s.meanDescentMetresPerSecond = std::numeric_limits<double>::quiet_NaN(); // never shown as NaN
    EXPECT_EQ(DumpJson(StatsJson(s)),
              "{\"launch_s\":2.25,\"apex_time_s\":9.75,\"apex_m\":100.5,\"landing_s\":null,"
              "\"duration_s\":null,\"max_climb_m_s\":10,\"mean_descent_m_s\":null}");

    // With nothing set, all seven keys are still expected, so an undefined figure is never a
    // missing key.
    EXPECT_EQ(DumpJson(StatsJson({})),
              "{\"launch_s\":null,\"apex_time_s\":null,\"apex_m\":null,\"landing_s\":null,"
              "\"duration_s\":null,\"max_climb_m_s\":null,\"mean_descent_m_s\":null}");
}

TEST(FlightStatsReport, TextLinesWithUnitsOrADash) {
    analysis::FlightStatistics s;
    s.launchSeconds = 2.25;
    // Metres are expected with one decimal, so 149.94 becomes 149.9, while the launch time keeps
    // two.
    s.apexMetres = 149.94;
    // Infinity has to count as undefined too: a check for NaN alone would let it through to the
    // text.
    s.landingSeconds = std::numeric_limits<double>::infinity();
    std::ostringstream out;
    PrintStatsText(out, s);
    EXPECT_EQ(out.str(), "Launch:              2.25 s\n"
                         "Launch to apex:      -\n"
                         "Apex:                149.9 m\n"
                         "Landing:             -\n"
                         "Flight duration:     -\n"
                         "Highest climb rate:  -\n"
                         "Mean descent rate:   -\n");
}

} // namespace
} // namespace alt::cli
