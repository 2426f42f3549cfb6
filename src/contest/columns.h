#pragma once
// A column of a contest table, described once: its key (the CSV and JSON name, by which the window
// finds it too), its headings, where it is shown, how it lines up and sorts, and how an entry gives
// its cell. The text, CSV and JSON writers, the contest panel and the results page all walk the same
// list, so a new column is one entry of that list (plus the field it reads).
//
// A column whose data and whose words differ keeps both: the value is the stable code scripts read
// ("void": true/false), `shown` the words people read in their language; a state the window colours
// is an Emphasis. A new kind of entry (a team's place, say) is a new list of Column<Entry>.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/texts.h"

namespace alt::contest {

// Where a column appears; a column may appear in several.
enum ColumnPlace : unsigned {
    kInText = 1u << 0,   // the terminal's aligned table
    kInData = 1u << 1,   // CSV and JSON, under `key`
    kInWindow = 1u << 2, // the contest panel, or the results page for a ranking
};

enum class Align { Left, Right };

// The window sorts a column by the number behind its cells or by the text they show.
enum class SortBy { Number, Text };

// How the window marks a cell.
enum class Emphasis {
    None,
    Doubtful, // yellow, as the maximum field after a doubtful filter run
    Problem,  // red: the file is no flight
};

// Metres: one decimal wherever people read it, the full double in JSON.
struct Height {
    std::optional<double> metres;
};

// Marks given as stable codes ("not_on_roster"): a JSON array, in CSV separated by blanks.
struct Codes {
    std::vector<std::string> list;
};

// A cell's value before a format writes it. Nothing is an empty CSV field and JSON's null.
using CellValue = std::variant<std::monostate, long long, Height, std::string, bool, Codes>;

// The language of the terminal's table: its words are the window's English ones.
inline constexpr Language kTerminalLanguage = Language::English;

template <typename Entry> struct Column {
    std::string_view key;                     // CSV header and JSON key; unique within its table
    TextPair heading{TextId::ColumnsHeading}; // the window's (Polish, English); unused outside kInWindow
    std::string_view textHeader = {};         // the terminal table's; unused outside kInText
    unsigned places = 0;                      // ColumnPlace bits
    Align align = Align::Left;                // in the terminal's table
    SortBy sortBy = SortBy::Number;
    CellValue (*value)(const Entry&) = nullptr;
    // What people read (terminal, window) when it is not the value as CSV writes it.
    std::string (*shown)(const Entry&, Language language) = nullptr;
    Emphasis (*emphasis)(const Entry&) = nullptr;
    // The window's tip over a cell when it says more than the cell (else the cell's text).
    std::string (*tip)(const Entry&, Language language) = nullptr;

    bool In(ColumnPlace place) const { return (places & place) != 0; }
};

// The value as CSV writes it: whole numbers in decimal, heights with one decimal and a point,
// true/false, nothing empty.
std::string CellText(const CellValue& value);

// What the terminal and the window show in a cell.
template <typename Entry>
std::string ShownText(const Column<Entry>& column, const Entry& entry, Language language) {
    return column.shown ? column.shown(entry, language) : CellText(column.value(entry));
}

// The value the window sorts a cell by: a number (a missing height below every other), or the text
// shown.
using SortValue = std::variant<double, std::string>;
SortValue NumberSortValue(const CellValue& value);
template <typename Entry>
SortValue CellSortValue(const Column<Entry>& column, const Entry& entry, Language language) {
    if (column.sortBy == SortBy::Text) return ShownText(column, entry, language);
    return NumberSortValue(column.value(entry));
}

template <typename Entry> Emphasis CellEmphasis(const Column<Entry>& column, const Entry& entry) {
    return column.emphasis ? column.emphasis(entry) : Emphasis::None;
}

} // namespace alt::contest
