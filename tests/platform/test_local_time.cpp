// The calendar of a moment in the process's time zone, summer time included.
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace alt::platform {
namespace {

// Any zone within twelve hours of UTC keeps the calendar day of noon; a moment past what the calendar
// can hold is nothing, not a wrapped year.
TEST(LocalTime, NoonKeepsItsDayAndAMomentOutOfRangeIsNothing) {
    const auto noon = LocalTime(1782907200); // 2026-07-01 12:00:00 UTC
    ASSERT_TRUE(noon);
    EXPECT_EQ(noon->tm_year + 1900, 2026);
    EXPECT_EQ(noon->tm_mon + 1, 7);
    EXPECT_EQ(noon->tm_mday, 1);
    EXPECT_FALSE(LocalTime(std::time_t{1} << 60));
}

#ifndef _WIN32
// Sets TZ for one test and puts the old one back.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> old_;
};

TEST(LocalTime, FollowsTheZoneAndItsSummerTime) {
    const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        std::time_t moment; // seconds since 1970 in UTC
        int year, month, day, hour, minute, second;
    } cases[] = {
        {1767225599, 2026, 1, 1, 0, 59, 59}, // 2025-12-31 23:59:59 UTC, winter: one hour ahead
        {1782907200, 2026, 7, 1, 14, 0, 0},  // 2026-07-01 12:00:00 UTC, summer: two hours ahead
        {0, 1970, 1, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const auto local = LocalTime(c.moment);
        ASSERT_TRUE(local) << c.moment;
        EXPECT_EQ(local->tm_year + 1900, c.year) << c.moment;
        EXPECT_EQ(local->tm_mon + 1, c.month) << c.moment;
        EXPECT_EQ(local->tm_mday, c.day) << c.moment;
        EXPECT_EQ(local->tm_hour, c.hour) << c.moment;
        EXPECT_EQ(local->tm_min, c.minute) << c.moment;
        EXPECT_EQ(local->tm_sec, c.second) << c.moment;
    }
}
#endif

} // namespace
} // namespace alt::platform
