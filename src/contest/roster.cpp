/*
 * Turns a spreadsheet's text into a checked list of competitors and writes such a list back as
 * CSV. Reading goes in stages: the bytes are settled as UTF-8, the separator is taken from the
 * header, a record reader splits the text, and the header's columns tell which member each field
 * fills. Problems are gathered with their line numbers instead of stopping at the first, so a
 * returned roster can be partial and counts as good only when the problem list is empty. Editing
 * one line goes through the same path: the whole roster is written as text with the change in it
 * and parsed again, so writer and reader must agree on column order and quoting.
 */
#include "contest/roster.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

#include "core/trimmed.h"
#include "core/utf8.h"
#include "core/windows_1250.h"

namespace alt::contest {

namespace {

constexpr std::size_t kProblemLimit = 50; // enough to fix a sheet; the rest would only scroll
constexpr std::size_t kFieldLimit = 200;  // a name, club or team longer than this is a mistake

// The order is tied to RosterColumnNames(): FieldNamed casts an index of that list straight to a
// Field, so a new column goes to the same place in both. Count stays last, as it sizes the
// header's `seen` array.
enum class Field { Competitor, Name, Club, Nation, Class, Team, Altimeter, Licence, Count };

// Expects a name already trimmed and in lower case, since the comparison is exact.
std::optional<Field> FieldNamed(const std::string& name) {
    const auto& names = RosterColumnNames();
    for (std::size_t f = 0; f < names.size(); ++f)
        if (std::find(names[f].begin(), names[f].end(), name) != names[f].end()) return static_cast<Field>(f);
    return std::nullopt;
}

// Lower case for ASCII and the Polish capitals (a header may say "DRUŻYNA" or "Imię i nazwisko").
std::string Lower(std::string text) {
    static constexpr std::pair<std::string_view, std::string_view> kPolish[] = {
        {"Ą", "ą"}, {"Ć", "ć"}, {"Ę", "ę"}, {"Ł", "ł"}, {"Ń", "ń"},
        {"Ó", "ó"}, {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}};
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The tolower above works byte by byte and is meant for ASCII; the Polish letters take two
    // bytes each in UTF-8 and are replaced as whole sequences here. "DRUŻYNA" is first "druŻyna",
    // then "drużyna". The inner loop ends because no lower-case form contains its capital.
    for (const auto& [upper, lower] : kPolish)
        for (std::size_t at; (at = text.find(upper)) != std::string::npos;)
            text.replace(at, upper.size(), lower);
    return text;
}

std::optional<uint32_t> WholeNumber(const std::string& text, uint32_t largest) {
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be digits: "12a" stops before the end, "-5" and "+5" do not parse for an
    // unsigned type, and a number too large for 32 bits gives an error instead of wrapping.
    // Leading zeros pass, so "007" is 7.
    if (text.empty() || error != std::errc() || stop != end || value > largest) return std::nullopt;
    return value;
}

// One record of the text: its fields and the line it starts on.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

// Splits RFC 4180 records: quoted fields may hold the separator, doubled quotes and line breaks.
class RecordReader {
  public:
    // Keeps only a view, so the text must stay alive and unchanged while records are being read.
    RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // False at the end of the text.
    bool Next(Record& record, std::optional<RosterProblemCode>& problem) {
        // A small state machine over the characters. `quoted` means inside quotes, `closed` means
        // the current field's quotes have ended. `problem` concerns this record alone, and the
        // record is still returned with what could be read, so the caller can report it and go on.
        // An empty line gives one empty field.
        problem.reset();
        if (at_ >= text_.size()) return false;
        record.line = line_;
        record.fields.assign(1, std::string());
        bool quoted = false, closed = false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (quoted) {
                if (c == '"') {
                    // A doubled quote inside quotes stands for one quote character; a single one
                    // ends the quoted part. The field "a""b" in quotes is read as a"b.
                    if (at_ < text_.size() && text_[at_] == '"') {
                        record.fields.back() += '"';
                        ++at_;
                    } else {
                        quoted = false;
                        closed = true;
                    }
                } else {
                    // A line break inside quotes belongs to the field but still counts as a line,
                    // so the records after it keep their true line numbers, while record.line
                    // stays at the line where this one began.
                    if (c == '\n') ++line_;
                    record.fields.back() += c;
                }
            } else if (c == separator_) {
                record.fields.emplace_back();
                closed = false;
            } else if (c == '\r' || c == '\n') {
                // CR LF is one line end; without skipping the LF, each line of such a file would
                // be followed by an empty record and counted twice.
                if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
                ++line_;
                // A last line without a line break leaves through the end of the loop instead; a
                // text that ends in a line break gives no extra record after it.
                return true;
            } else if (c == '"' && Trimmed(record.fields.back()).empty() && !closed) {
                // Blanks before the opening quote are dropped. A quote after other text, as in 5"
                // tube, does not open anything and is kept as a character.
                record.fields.back().clear();
                quoted = true;
            } else {
                // After the closing quote only blanks may follow up to the separator. Anything
                // else is reported once per record and left out of the field.
                if (closed && c != ' ' && c != '\t' && !problem) problem = RosterProblemCode::TextAfterQuote;
                if (!closed) record.fields.back() += c;
            }
        }
        // Replaces a TextAfterQuote found earlier in the record: the unclosed quote has swallowed
        // the rest of the text, so it is the one to report.
        if (quoted) problem = RosterProblemCode::OpenQuote;
        return true;
    }

  private:
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// The separator of the header line: a semicolon when the header has one outside quotes and no comma.
char SeparatorOf(std::string_view text) {
    bool quoted = false;
    int commas = 0, semicolons = 0;
    for (char c : text) {
        // A doubled quote flips the state twice and so changes nothing, which lets this simple
        // toggle agree with the reader on where quotes end.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        commas += c == ',';
        semicolons += c == ';';
    }
    return semicolons > 0 && commas == 0 ? ';' : ',';
}

// Also true for a row of bare separators such as ";;;", whose fields are all empty.
bool IsBlank(const Record& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return Trimmed(field).empty(); });
}

} // namespace

// Each inner list belongs to the Field of the same index. The names must be in lower case, because
// header cells are lowered before they are compared.
const std::vector<std::vector<std::string>>& RosterColumnNames() {
    static const std::vector<std::vector<std::string>> names = {
        {"competitor", "numer"},   {"name", "imię i nazwisko"}, {"club", "klub"},
        {"nation", "kraj"},        {"class", "klasa"},          {"team", "drużyna"},
        {"altimeter", "altimetr"}, {"licence", "licencja"}};
    return names;
}

const RosterEntry* Roster::Find(uint32_t competitor) const {
    for (const auto& entry : entries)
        if (entry.competitor == competitor) return &entry;
    return nullptr;
}

// An entry without an altimeter matches no serial, not even 0, since an empty optional is unequal
// to every number.
const RosterEntry* Roster::HolderOf(uint32_t serial) const {
    for (const auto& entry : entries)
        if (entry.altimeter == serial) return &entry;
    return nullptr;
}

// The maps point at the elements of roster.entries, so adding, removing or reordering entries
// afterwards can leave the pointers dangling or on another competitor.
RosterLookup::RosterLookup(const Roster& roster) {
    byCompetitor_.reserve(roster.entries.size());
    for (const auto& entry : roster.entries) {
        // The first entry wins, as in Roster::Find and Roster::HolderOf.
        byCompetitor_.emplace(entry.competitor, &entry);
        if (entry.altimeter) byAltimeter_.emplace(*entry.altimeter, &entry);
    }
}

const RosterEntry* RosterLookup::Find(uint32_t competitor) const {
    const auto found = byCompetitor_.find(competitor);
    return found == byCompetitor_.end() ? nullptr : found->second;
}

const RosterEntry* RosterLookup::HolderOf(uint32_t serial) const {
    const auto found = byAltimeter_.find(serial);
    return found == byAltimeter_.end() ? nullptr : found->second;
}

// Problems in the byte encoding as a whole or in the header end the reading at once, as no line
// could be understood without them; later ones concern single lines, and reading goes on.
RosterParse ParseRoster(std::string_view text, const std::vector<std::string>* classes) {
    RosterParse parse;
    using enum RosterProblemCode;
    // The list stops at 50 problems plus one MoreProblems marker: the 51st call adds the marker,
    // which takes the size past the limit, and further calls add nothing.
    auto problem = [&](int line, RosterProblemCode code, const std::string& detail = {}) {
        if (parse.problems.size() < kProblemLimit)
            parse.problems.push_back({line, code, detail});
        else if (parse.problems.size() == kProblemLimit)
            parse.problems.push_back({0, MoreProblems});
    };
    // Left in place, the byte-order mark would become part of the first column's name, and
    // "competitor" would not be recognised.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string decoded;
    // A file that is UTF-8 but for some lines has those lines refused, named; one with no UTF-8
    // sequence at all is a Windows-1250 spreadsheet.
    const bool utf8 = IsValidUtf8(text);
    const bool mostlyUtf8 = !utf8 && HasUtf8Sequence(text);
    if (!utf8 && !mostlyUtf8) {
        const auto fromWindows = StrictWindows1250ToUtf8(text);
        if (!fromWindows) {
            problem(0, NotUtf8);
            return parse;
        }
        decoded = std::move(*fromWindows);
        // `text` now views `decoded`, which is declared outside this block because the reader uses
        // the view until the function ends.
        text = decoded;
        parse.warnings.push_back({0, ReadAsWindows1250});
    }

    RecordReader reader(text, SeparatorOf(text));
    Record record;
    std::optional<RosterProblemCode> broken;
    // The header: the first line that is not blank.
    std::vector<std::optional<Field>> columns;
    bool haveHeader = false;
    while (!haveHeader && reader.Next(record, broken)) {
        if (IsBlank(record)) continue;
        haveHeader = true;
        bool seen[static_cast<int>(Field::Count)] = {};
        for (const auto& cell : record.fields) {
            const std::string name = Lower(Trimmed(cell));
            const std::optional<Field> known = FieldNamed(name);
            if (!known) {
                // The empty place keeps `columns` in step with the record's fields: for
                // "numer;uwagi;klub" the club must still be found at index 2.
                columns.emplace_back(); // a column of the spreadsheet's own: kept out of the roster
                continue;
            }
            const Field field = *known;
            if (seen[static_cast<int>(field)]) problem(record.line, ColumnTwice, name);
            seen[static_cast<int>(field)] = true;
            columns.emplace_back(field);
        }
        // The competitor's number is the one column a roster cannot do without; a missing other
        // column just leaves that member empty.
        if (!seen[static_cast<int>(Field::Competitor)]) {
            problem(record.line, NoHeader);
            return parse;
        }
    }
    if (!haveHeader) {
        problem(0, NoHeader);
        return parse;
    }

    std::map<uint32_t, int> lineOf;                           // competitor number -> its line
    std::map<uint32_t, std::vector<AltimeterHolder>> holders; // serial -> competitors, lines
    while (reader.Next(record, broken)) {
        // Reported before the blank check, so that a row holding nothing but a stray opening quote
        // does not vanish silently.
        if (broken) problem(record.line, *broken);
        if (IsBlank(record)) continue;
        if (mostlyUtf8 && !std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const std::string& field) { return IsValidUtf8(field); })) {
            problem(record.line, LineNotUtf8);
            continue;
        }
        if (parse.roster.entries.size() >= kRosterEntryLimit) {
            problem(record.line, TooManyEntries);
            break;
        }
        // The surplus fields are ignored and the rest of the line is still read. A line with fewer
        // fields than the header is accepted, its missing fields staying empty.
        if (record.fields.size() > columns.size()) problem(record.line, TooManyFields);
        RosterEntry entry;
        bool good = true;
        for (std::size_t i = 0; i < std::min(record.fields.size(), columns.size()); ++i) {
            if (!columns[i]) continue;
            const std::string value = Trimmed(record.fields[i]);
            // Counted in bytes after trimming, so a text of two-byte letters reaches the limit at
            // 100 of them.
            if (value.size() > kFieldLimit) {
                problem(record.line, FieldTooLong);
                good = false;
                continue;
            }
            switch (*columns[i]) {
            case Field::Competitor:
                // Numbers run from 1 to 999999. Zero is refused, which leaves it free to mean "no
                // number read" in the check after the loop.
                if (auto number = WholeNumber(value, 999999); number && *number > 0)
                    entry.competitor = *number;
                else {
                    problem(record.line, BadNumber, value);
                    good = false;
                }
                break;
            case Field::Name:
                entry.name = value;
                break;
            case Field::Club:
                entry.club = value;
                break;
            case Field::Nation:
                entry.nation = value;
                break;
            case Field::Class:
                entry.className = value;
                break;
            case Field::Team:
                entry.team = value;
                break;
            case Field::Altimeter:
                // An empty cell means no altimeter was handed out and is no mistake, unlike an
                // empty competitor number.
                if (value.empty()) break;
                if (auto serial = WholeNumber(value, UINT32_MAX))
                    entry.altimeter = *serial;
                else {
                    problem(record.line, BadAltimeter, value);
                    good = false;
                }
                break;
            case Field::Licence:
                entry.licence = value;
                break;
            case Field::Count:
                break;
            }
        }
        // With `good` still true nothing has been reported for this line, which happens when the
        // row ends before the competitor column. Otherwise the reason is already in the list and
        // is not repeated.
        if (entry.competitor == 0) {
            if (good) problem(record.line, BadNumber, "");
            continue;
        }
        // Compared exactly, capitals included. An entry without a class passes, and one with an
        // unknown class is reported but still kept in the roster.
        if (classes != nullptr && !entry.className.empty() &&
            std::find(classes->begin(), classes->end(), entry.className) == classes->end())
            problem(record.line, UnknownClass, entry.className);
        if (const auto [at, added] = lineOf.emplace(entry.competitor, record.line); !added) {
            problem(record.line, Duplicate, std::to_string(at->second));
            continue;
        }
        if (!good) continue;
        // Must come before the entry is moved into the roster on the next line. Only entries that
        // are kept count as holders.
        if (entry.altimeter) holders[*entry.altimeter].push_back({entry.competitor, record.line});
        parse.roster.entries.push_back(std::move(entry));
    }
    // One altimeter for several competitors is allowed (a club's only one, passed on), but named: a
    // flight read from it tells by its serial number only whose line it may be.
    for (auto& [serial, competitors] : holders) {
        if (competitors.size() < 2) continue;
        const int line = competitors[1].line;
        parse.warnings.push_back({line, SharedAltimeter, {}, {}, serial, std::move(competitors)});
    }
    return parse;
}

namespace {

// A field with the separator, a quote, a line break or blanks at an end is quoted; quotes doubled.
std::string CsvField(const std::string& value) {
    // Both separators lead to quoting although only commas are written. The name KS "Orzeł"
    // becomes "KS ""Orzeł""", which the reader turns back into the same text.
    const bool quote = value.find_first_of(",;\"\r\n") != std::string::npos ||
                       (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    if (!quote) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// The columns stand in the order in which LineText writes its fields; changing one without the
// other would put values under the wrong names.
constexpr const char* kRosterHeader = "competitor,name,club,nation,class,team,altimeter\r\n";

// `licence`: the file has the licence column (only when some competitor has a licence, so that a roster
// without them reads as it always did).
std::string LineText(const RosterLine& line, bool licence) {
    // The same `licence` value must go to Header and to every line: an extra field without its
    // column would be read back as TooManyFields.
    std::string text;
    for (const std::string* field : {&line.competitor, &line.name, &line.club, &line.nation, &line.className,
                                     &line.team, &line.altimeter})
        text += (field == &line.competitor ? "" : ",") + CsvField(*field);
    if (licence) text += "," + CsvField(line.licence);
    return text + "\r\n";
}

std::string Header(bool licence) {
    return licence ? std::string("competitor,name,club,nation,class,team,altimeter,licence\r\n")
                   : kRosterHeader;
}

} // namespace

// The values follow the declaration order of RosterLine's members. A missing altimeter becomes an
// empty text, which the parser reads as none again.
RosterLine LineOf(const RosterEntry& entry) {
    return {std::to_string(entry.competitor),
            entry.name,
            entry.club,
            entry.nation,
            entry.className,
            entry.team,
            entry.altimeter ? std::to_string(*entry.altimeter) : std::string(),
            entry.licence};
}

std::string RosterText(const Roster& roster) {
    const bool licence = std::any_of(roster.entries.begin(), roster.entries.end(),
                                     [](const RosterEntry& entry) { return !entry.licence.empty(); });
    std::string text = Header(licence);
    for (const auto& entry : roster.entries)
        text += LineText(LineOf(entry), licence);
    return text;
}

// The typed line is written unchecked and judged by the parser together with all the others, so a
// number that another entry already has shows up as a Duplicate. Class names are not checked, as
// no class list is passed on.
RosterParse EditRoster(const Roster& roster, std::optional<std::size_t> replacing, const RosterLine& line) {
    // Written out as the file would be and read back: the window's checks are the import's.
    const bool licence =
        !line.licence.empty() || std::any_of(roster.entries.begin(), roster.entries.end(),
                                             [](const RosterEntry& entry) { return !entry.licence.empty(); });
    std::string text = Header(licence);
    for (std::size_t i = 0; i < roster.entries.size(); ++i)
        text += LineText(replacing == i ? line : LineOf(roster.entries[i]), licence);
    // An index past the end adds the line instead of dropping it. In a roster of three entries,
    // replacing 1 rewrites the second, while no index or 3 appends a fourth.
    if (!replacing || *replacing >= roster.entries.size()) text += LineText(line, licence);
    RosterParse parse = ParseRoster(text);
    // The parser knows only text and leaves `file` empty, so the name is filled in here for both
    // lists.
    for (auto* list : {&parse.problems, &parse.warnings})
        for (RosterProblem& problem : *list)
            problem.file = kRosterFileName;
    return parse;
}

} // namespace alt::contest
