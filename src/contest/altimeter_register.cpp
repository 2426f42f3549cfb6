/*
 * Replays a folder's journal from first line to last and answers the desk's questions from what
 * that leaves. ReadDeskStory builds one DeskStory per call, holding the altimeters, their open
 * issues and the whole list of issues; the register and the lookups each read the journal anew, so
 * nothing is cached between them. ReadAltimeterRegister adds the overdue flag, which depends on
 * the caller's clock and is not in the journal. Its records then go to RegisterJson or
 * RegisterText, which read no files.
 */
#include "contest/altimeter_register.h"

#include <algorithm>
#include <map>

#include "contest/entry_fields.h"
#include "contest/flight_name.h"
#include "contest/journal.h"
#include "core/texts.h"
#include "core/utf8.h"

namespace alt::contest {

namespace {

// Keeps to 16 bits: 0 to 65535 is accepted, 65536 or a negative number gives nothing. The range is
// checked before the cast, which would otherwise wrap 65536 to serial 0 if narrowed later.
std::optional<uint32_t> SerialOf(const Json& object) {
    const auto serial = NumberOf(object, "serial");
    if (!serial || *serial < 0 || *serial > 0xFFFF) return std::nullopt;
    return static_cast<uint32_t>(*serial);
}

// All three numbers must be present and in range (round 0 to 99, competitor within 32 bits), or
// the whole entry is refused. The texts are taken as they stand and never cause a refusal.
std::optional<DeskIssue> IssueOf(const Json& entry) {
    const auto serial = SerialOf(entry);
    const auto competitor = NumberOf(entry, "competitor");
    const auto round = NumberOf(entry, "round");
    if (!serial || !competitor || *competitor < 0 || *competitor > 0xFFFFFFFFLL || !round || *round < 0 ||
        *round > 99)
        return std::nullopt;
    return DeskIssue{*serial,
                     static_cast<uint32_t>(*competitor),
                     static_cast<int>(*round),
                     StringOf(entry, "model"),
                     StringOf(entry, "firmware"),
                     StringOf(entry, "name"),
                     StringOf(entry, "local"),
                     StringOf(entry, "utc")};
}

// The desk's story of the folder: every altimeter with its open issue, in journal order.
struct DeskStory {
    std::map<uint32_t, AltimeterRecord> altimeters;
    // In step with `altimeters`: a serial is in here exactly while its record's state is Issued.
    std::map<uint32_t, DeskIssue> open; // by serial
    std::vector<DeskIssue> issues;      // every issue, oldest first
};

// Creates the record on first sight, in its default state NeverIssued, so a flight alone is enough
// to bring an altimeter into the register. A file named by several entries, say a baseline and a
// later break, is listed once, at its first place.
void AddFlight(DeskStory& story, uint32_t serial, const std::string& file) {
    AltimeterRecord& record = story.altimeters[serial];
    record.serial = serial;
    if (std::find(record.flights.begin(), record.flights.end(), file) == record.flights.end())
        record.flights.push_back(file);
}

// Order matters here: an entry acts on the state left by those before it, so a return counts only
// after its issue. Journal lines without an entry, and kinds not named below, change nothing.
DeskStory ReadDeskStory(const std::string& folder) {
    DeskStory story;
    for (const JournalLine& line : ReadJournal(folder).lines) {
        if (!line.entry) continue;
        const Json& entry = *line.entry;
        const std::string kind = StringOf(entry, "kind");
        const std::string file = StringOf(entry, "file");
        if (kind == "baseline" || kind == "break") {
            // These entries list many files and the serial is taken from each file name; names
            // that ParseFlightFileName does not accept are passed over.
            if (const Json* flights = Member(entry, "flights"); flights && flights->is_array())
                for (const Json& flight : *flights)
                    if (flight.is_object())
                        if (const auto name = ParseFlightFileName(StringOf(flight, "file")))
                            AddFlight(story, name->serial, StringOf(flight, "file"));
        } else if (kind == "flight_added") {
            if (const auto serial = SerialOf(entry); serial && !file.empty()) AddFlight(story, *serial, file);
        } else if (kind == "flight_not_added") {
            // Takes the file away from whichever altimeter has it, without looking at a serial.
            // The record itself stays, even with no flights left.
            for (auto& [serial, record] : story.altimeters)
                std::erase(record.flights, file);
        } else if (kind == kDeskIssueKind) {
            const auto issue = IssueOf(entry);
            // Tested before the maps are touched, so a refused issue leaves no empty record
            // behind.
            if (!issue) continue;
            AltimeterRecord& record = story.altimeters[issue->serial];
            record.serial = issue->serial;
            record.state = AltimeterState::Issued;
            record.competitor = issue->competitor;
            record.round = issue->round;
            record.since = issue->local;
            record.model = issue->model;
            record.firmware = issue->firmware;
            // A second issue without a return between replaces the open one, while `issues` keeps
            // both.
            story.open[issue->serial] = *issue;
            story.issues.push_back(*issue);
        } else if (kind == kDeskReturnKind) {
            const auto serial = SerialOf(entry);
            if (!serial) continue;
            AltimeterRecord& record = story.altimeters[*serial];
            record.serial = *serial;
            // A return without an issue (the altimeter came back to the wrong desk) leaves it as it was.
            if (!story.open.erase(*serial)) continue;
            // Competitor, round, model and firmware stay from the last issue; just the state and
            // the time change.
            record.state = AltimeterState::Returned;
            record.since = StringOf(entry, "local");
        }
    }
    return story;
}

// Days from 1970-01-01 to a Gregorian date, negative before it. Years are counted from March, so
// the leap day falls at the end of a year, and grouped in eras of 400 years or 146097 days. For
// 1970-01-01 the year becomes 1969, era 4, year of era 369, day of year 306, day of era 135080; 4
// * 146097 + 135080 - 719468 = 0.
long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

const TextPair kHeading{TextId::AltimeterRegisterHeading};
const TextPair kSerial{TextId::AltimeterRegisterSerial};
const TextPair kWhere{TextId::AltimeterRegisterWhere};
const TextPair kSince{TextId::AltimeterRegisterSince};
const TextPair kFlights{TextId::AltimeterRegisterFlights};
const TextPair kIssuedTo{TextId::AltimeterRegisterIssuedTo};
const TextPair kRound{TextId::AltimeterRegisterRound};
const TextPair kReturned{TextId::AltimeterRegisterReturned};
const TextPair kNeverIssued{TextId::AltimeterRegisterNeverIssued};
const TextPair kOverdue{TextId::AltimeterRegisterOverdue};
const TextPair kNone{TextId::AltimeterRegisterNone};

// Counts with Utf8Width, not bytes, so that letters of several bytes still line up in the table.
// Text already wide enough comes back uncut.
std::string Padded(const std::string& text, std::size_t width) {
    const std::size_t columns = Utf8Width(text);
    return columns >= width ? text : text + std::string(width - columns, ' ');
}

} // namespace

// The verdict belongs to the desk's kinds although ReadDeskStory takes nothing from it.
bool IsDeskKind(const std::string& kind) {
    return kind == kDeskIssueKind || kind == kDeskReturnKind || kind == kDeskVerdictKind;
}

const char* AltimeterStateName(AltimeterState state) {
    switch (state) {
    case AltimeterState::Issued:
        return "issued";
    case AltimeterState::Returned:
        return "returned";
    case AltimeterState::NeverIssued:
        return "never_issued";
    }
    // Reached just for a value outside the enumerators; callers get a valid string even then.
    return "never_issued";
}

// The length is tested first, which makes the fixed positions below valid to read.
// "1970-01-02T00:01:00Z" gives 1 * 86400 + 60 = 86460.
std::optional<std::time_t> ParseUtcText(const std::string& text) {
    // "YYYY-MM-DDTHH:MM:SSZ"
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    // Accepts digits alone, so a sign or a space inside a field refuses the whole text.
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31 || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const long long days = DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    return static_cast<std::time_t>(days * 86400 + *hour * 3600 + *minute * 60 + *second);
}

std::vector<AltimeterRecord> ReadAltimeterRegister(const std::string& folder, std::time_t now,
                                                   int overdueMinutes) {
    const DeskStory story = ReadDeskStory(folder);
    std::vector<AltimeterRecord> records;
    for (const auto& [serial, record] : story.altimeters) {
        AltimeterRecord out = record;
        if (out.state == AltimeterState::Issued) {
            const auto open = story.open.find(serial);
            const auto at = open == story.open.end() ? std::nullopt : ParseUtcText(open->second.utc);
            // The limit itself is not yet overdue: with 30 minutes, 1800 seconds is in time and
            // 1801 is late. An issue whose UTC text cannot be parsed is never marked.
            out.overdue = at && now - *at > static_cast<std::time_t>(overdueMinutes) * 60;
        }
        records.push_back(std::move(out));
    }
    return records;
}

std::optional<DeskIssue> OpenIssueOfAltimeter(const std::string& folder, uint32_t serial) {
    const DeskStory story = ReadDeskStory(folder);
    const auto open = story.open.find(serial);
    if (open == story.open.end()) return std::nullopt;
    return open->second;
}

// The UTC texts are compared as strings, which is order in time because the format has fixed width
// with the largest unit first. On equal times the lower serial stays, as the map is walked by
// serial and the test is strict.
std::optional<DeskIssue> OpenIssueOfCompetitor(const std::string& folder, uint32_t competitor) {
    std::optional<DeskIssue> latest;
    for (const auto& [serial, issue] : ReadDeskStory(folder).open)
        if (issue.competitor == competitor && (!latest || issue.utc > latest->utc)) latest = issue;
    return latest;
}

// Uses the full list of issues, not the open ones, so a return does not remove anybody. A
// competitor issued twice in the round appears twice.
std::vector<uint32_t> IssuedInRound(const std::string& folder, int round) {
    std::vector<uint32_t> competitors;
    for (const DeskIssue& issue : ReadDeskStory(folder).issues)
        if (issue.round == round) competitors.push_back(issue.competitor);
    return competitors;
}

// What is not known is written as null rather than left out, so the objects share the same keys.
Json RegisterJson(const std::vector<AltimeterRecord>& records) {
    Json out = Json::array();
    for (const AltimeterRecord& r : records) {
        Json flights = Json::array();
        for (const std::string& file : r.flights)
            flights.push_back(file);
        out.push_back({{"serial", r.serial},
                       {"state", AltimeterStateName(r.state)},
                       {"competitor", r.competitor ? Json(*r.competitor) : Json()},
                       {"round", r.round ? Json(*r.round) : Json()},
                       {"since", r.since.empty() ? Json() : Json(r.since)},
                       {"flights", std::move(flights)},
                       {"overdue", r.overdue}});
    }
    return out;
}

// All cells are built first and measured afterwards, since a column's width depends on its widest
// cell, heading included. An empty register gives the heading and one line of text, without a
// table.
std::string RegisterText(const std::vector<AltimeterRecord>& records, Language language) {
    std::string text = Tr(kHeading, language) + "\n";
    if (records.empty()) return text + Tr(kNone, language) + "\n";
    std::vector<std::vector<std::string>> rows;
    rows.push_back(
        {Tr(kSerial, language), Tr(kWhere, language), Tr(kSince, language), Tr(kFlights, language)});
    for (const AltimeterRecord& r : records) {
        std::string where;
        switch (r.state) {
        case AltimeterState::Issued:
            where = Tr(kIssuedTo, language) + std::to_string(r.competitor.value_or(0)) +
                    Tr(kRound, language) + std::to_string(r.round.value_or(0)) +
                    (r.overdue ? Tr(kOverdue, language) : "");
            break;
        case AltimeterState::Returned:
            where = Tr(kReturned, language);
            break;
        case AltimeterState::NeverIssued:
            where = Tr(kNeverIssued, language);
            break;
        }
        std::string flights;
        for (const std::string& file : r.flights)
            flights += (flights.empty() ? "" : ", ") + file;
        rows.push_back({std::to_string(r.serial), where, r.since.empty() ? "-" : r.since,
                        flights.empty() ? "-" : flights});
    }
    // The fourth column is not measured or padded because nothing follows it. The others get two
    // spaces more than their widest cell: 5 columns wide is padded to 7.
    std::vector<std::size_t> widths(3, 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < 3; ++i)
            widths[i] = std::max(widths[i], Utf8Width(row[i]));
    for (const auto& row : rows)
        text += Padded(row[0], widths[0] + 2) + Padded(row[1], widths[1] + 2) +
                Padded(row[2], widths[2] + 2) + row[3] + "\n";
    return text;
}

} // namespace alt::contest
