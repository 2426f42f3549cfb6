#pragma once
// When a flight was read: the judge's wall-clock time, as a file name and a table show it. Contest
// folders are kept on one laptop at one field, so the local time without a zone is what a judge
// expects to read back.
#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace alt::contest {

struct ReadTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    auto operator<=>(const ReadTime&) const = default;
};

// The local time of a moment (the time zone of the process).
ReadTime LocalReadTime(std::time_t moment);
ReadTime ReadTimeNow();

// True for a date of the Gregorian calendar from year 1 to 9999 and a time of day (no leap second).
bool IsValid(const ReadTime& time);

// "YYYYMMDD-HHMMSS", the form in a flight's file name.
std::string CompactText(const ReadTime& time);
// The compact form read back; nothing unless it is exactly that form and a valid time.
std::optional<ReadTime> ParseCompactText(std::string_view text);

// ISO 8601 without a zone: "YYYY-MM-DDTHH:MM:SS".
std::string IsoText(const ReadTime& time);

} // namespace alt::contest
