/*
 * Converts between a moment, its local calendar fields and two fixed text forms. Reading a text
 * back goes from its shape to its digits to the calendar check, so a ParseCompactText result is a
 * date that exists.
 */
#include "contest/read_time.h"

#include <cstdio>

#include "platform/local_time.h"

namespace alt::contest {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// `count` decimal digits at `at`; nothing when any is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

ReadTime LocalReadTime(std::time_t moment) {
    const auto local = platform::LocalTime(moment);
    if (!local) return {};
    // tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min,
            // A leap second shows as the second before it.
            local->tm_sec > 59 ? 59 : local->tm_sec};
}

ReadTime ReadTimeNow() {
    return LocalReadTime(std::time(nullptr));
}

// The month is tested before the day because DaysInMonth relies on it.
bool IsValid(const ReadTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::string CompactText(const ReadTime& t) {
    // Six ints of up to 11 characters, five separators at most and the end fit, even for fields
    // out of range.
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

std::optional<ReadTime> ParseCompactText(std::string_view text) {
    // The length comes first: Digits indexes the text without a bounds check of its own.
    if (text.size() != 15 || text[8] != '-') return std::nullopt;
    const auto year = Digits(text, 0, 4), month = Digits(text, 4, 2), day = Digits(text, 6, 2);
    const auto hour = Digits(text, 9, 2), minute = Digits(text, 11, 2), second = Digits(text, 13, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    const ReadTime time{*year, *month, *day, *hour, *minute, *second};
    if (!IsValid(time)) return std::nullopt;
    return time;
}

std::string IsoText(const ReadTime& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

} // namespace alt::contest
