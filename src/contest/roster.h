#pragma once
// The contest's roster: who flies under which number, for which club, nation, class and team, and which
// altimeter (by serial number) was handed to them. Kept as roster.csv in the contest folder, as any
// spreadsheet writes it: a header row naming the columns in English or Polish, comma or semicolon
// between fields (Polish spreadsheets write semicolons), UTF-8 with or without a byte-order mark or else
// Windows-1250 (a Polish spreadsheet's "CSV"), quotes as RFC 4180 has them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/enum_names.h"

namespace alt::contest {

inline constexpr const char* kRosterFileName = "roster.csv";

// A roster of a large contest fits many times over; a larger file is not a roster.
inline constexpr std::size_t kRosterSizeLimit = 4 * 1024 * 1024;
inline constexpr std::size_t kRosterEntryLimit = 100000;

struct RosterEntry {
    uint32_t competitor = 0;
    std::string name, club, nation, className, team;
    std::optional<uint32_t> altimeter; // the serial number of the altimeter handed out
    std::string licence{};             // the competitor's licence, the same in every contest of a season

    bool operator==(const RosterEntry&) const = default;
};

struct Roster {
    std::vector<RosterEntry> entries; // in the file's order

    const RosterEntry* Find(uint32_t competitor) const;
    // The (first) competitor the altimeter with this serial number was handed to.
    const RosterEntry* HolderOf(uint32_t serial) const;
    bool operator==(const Roster&) const = default;
};

// A roster's entries by competitor and by altimeter, for looking up many (the roster's own Find walks
// it: once per competitor of a 100 000-line roster, that is the square of its length). Holds pointers
// into the roster, which must outlive it unchanged.
class RosterLookup {
  public:
    explicit RosterLookup(const Roster& roster);
    const RosterEntry* Find(uint32_t competitor) const;
    const RosterEntry* HolderOf(uint32_t serial) const;

  private:
    std::unordered_map<uint32_t, const RosterEntry*> byCompetitor_, byAltimeter_;
};

// What can be wrong with a roster, or worth the judge's knowing (the last two), as a code: the words are
// made where it is shown.
enum class RosterProblemCode {
    NoHeader,
    ColumnTwice,  // detail: the column's name
    BadNumber,    // detail: the field
    BadAltimeter, // detail: the field
    Duplicate,    // detail: the line the number is already on
    UnknownClass, // detail: the class
    TooManyFields,
    OpenQuote,
    TextAfterQuote,
    NotUtf8,
    LineNotUtf8,
    FieldTooLong,
    TooManyEntries,
    MoreProblems,
    NotRegular, // the file as a whole: no regular file, too large, unreadable, not writable
    TooLarge,
    CannotRead,
    CannotWrite,
    ReadAsWindows1250,
    SharedAltimeter, // `serial` and `holders`
};

constexpr std::string_view NameOf(RosterProblemCode code) {
    switch (code) {
    case RosterProblemCode::NoHeader:
        return "no_header";
    case RosterProblemCode::ColumnTwice:
        return "column_twice";
    case RosterProblemCode::BadNumber:
        return "bad_number";
    case RosterProblemCode::BadAltimeter:
        return "bad_altimeter";
    case RosterProblemCode::Duplicate:
        return "duplicate";
    case RosterProblemCode::UnknownClass:
        return "unknown_class";
    case RosterProblemCode::TooManyFields:
        return "too_many_fields";
    case RosterProblemCode::OpenQuote:
        return "open_quote";
    case RosterProblemCode::TextAfterQuote:
        return "text_after_quote";
    case RosterProblemCode::NotUtf8:
        return "not_utf8";
    case RosterProblemCode::LineNotUtf8:
        return "line_not_utf8";
    case RosterProblemCode::FieldTooLong:
        return "field_too_long";
    case RosterProblemCode::TooManyEntries:
        return "too_many_entries";
    case RosterProblemCode::MoreProblems:
        return "more_problems";
    case RosterProblemCode::NotRegular:
        return "not_regular";
    case RosterProblemCode::TooLarge:
        return "too_large";
    case RosterProblemCode::CannotRead:
        return "cannot_read";
    case RosterProblemCode::CannotWrite:
        return "cannot_write";
    case RosterProblemCode::ReadAsWindows1250:
        return "read_as_windows_1250";
    case RosterProblemCode::SharedAltimeter:
        return "shared_altimeter";
    }
    return {};
}

// One altimeter's holder: the competitor and the line.
struct AltimeterHolder {
    uint32_t competitor = 0;
    int line = 0;
    bool operator==(const AltimeterHolder&) const = default;
};

// What is wrong with a roster file or text, at which line (counted from 1; 0 for the whole file).
struct RosterProblem {
    int line = 0;
    RosterProblemCode code = RosterProblemCode::CannotRead;
    std::string detail{};
    std::string file{}; // the file it concerns; empty for a text read on its own
    uint32_t serial = 0;
    std::vector<AltimeterHolder> holders{};
    bool operator==(const RosterProblem&) const = default;
};

struct RosterParse {
    Roster roster;
    std::vector<RosterProblem> problems; // empty when the whole text is a good roster
    // What the judge should know but that does not keep the roster out: the text was read as
    // Windows-1250, one altimeter was handed to several competitors.
    std::vector<RosterProblem> warnings;
};

// The column names a header may use, English and Polish, lower case: "competitor" or "numer", ...
// (in the order competitor, name, club, nation, class, team, altimeter).
const std::vector<std::vector<std::string>>& RosterColumnNames();

// Reads a roster text. `classes`, when the contest lists classes, are the ones an entry may name.
// Every problem is collected (up to a few dozen), so that one look at the spreadsheet fixes them all.
RosterParse ParseRoster(std::string_view text, const std::vector<std::string>* classes = nullptr);

// The roster as roster.csv holds it: the full header, commas, quotes where a field needs them, CR LF.
// Entry i is on line i + 2.
std::string RosterText(const Roster& roster);

// One line of a roster as the judge types it in the window, every field as text.
struct RosterLine {
    std::string competitor, name, club, nation, className, team, altimeter;
    std::string licence{}; // written as a column only when some line has one
};
RosterLine LineOf(const RosterEntry& entry);

// `roster` with `line` in place of entry `replacing`, or added at its end, checked by the same reader
// as an imported file: problems and warnings name the lines of roster.csv as it would be written.
RosterParse EditRoster(const Roster& roster, std::optional<std::size_t> replacing, const RosterLine& line);

} // namespace alt::contest
