// The text, CSV and JSON tables follow their column tables: every column meant for an output is in
// it, in the table's order, with the cell the column gives; the rankings' per-round columns follow.
#include <gtest/gtest.h>

#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ranking_columns.h"
#include "contest/row_columns.h"
#include "contest/table_csv.h"
#include "contest/table_json.h"
#include "contest/table_text.h"

namespace alt::contest {
namespace {

using Json = nlohmann::ordered_json;

// round must be 1 to 9, since it fills the last digit of the day, and the competitor's last digit
// fills the last of the seconds: round 2, competitor 101 reads 2026-05-02T14:22:01. Competitors
// whose numbers end alike would share a time within a round.
Row Flight(int round, uint32_t competitor, uint32_t serial, std::optional<double> raw,
           std::optional<double> apex, int confidence) {
    Row r;
    r.round = round;
    r.competitor = competitor;
    r.serial = serial;
    r.rawMaxM = raw;
    r.apexM = apex;
    r.confidence = confidence;
    r.readAt = "2026-05-0" + std::to_string(round) + "T14:22:0" + std::to_string(competitor % 10);
    r.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor) + "_S" + std::to_string(serial) +
             ".alt";
    return r;
}

// Distinct cells, a height missing, a doubtful apex, a void flight with a reason and one without.
std::vector<Row> SampleRows() {
    // The tests below rely on these positions: index 5 is the void flight, and the row with a
    // problem must stay last.
    std::vector<Row> rows{
        Flight(1, 101, 2345, 151.2, 150.04999999999998, 2),
        Flight(1, 103, 2500, 148.0, 146.25, 0),
        Flight(2, 101, 2345, 160.4, std::nullopt, -1),
        Flight(2, 104, 4321, 320.1, 318.7, 1),
        Flight(2, 103, 2500, 155.5, 154.5, 1),
        Flight(1, 104, 4321, 99.9, 98.5, 1),
    };
    rows[5].voided = true;
    rows[5].voidReason = "lina zerwana";
    Row noFlight = Flight(3, 105, 77, std::nullopt, std::nullopt, -1);
    noFlight.problem = RowProblem::Empty;
    rows.push_back(noFlight);
    return rows;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // separator must not be empty: find would then return from itself and the loop would never
    // advance.
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    // The rest is kept even when empty, so text that ends in a separator gives one empty part
    // more. ExpectData counts on this for its + 2.
    parts.push_back(text.substr(from));
    return parts;
}

// Each expected cell found in the line after the one before it.
void ExpectInOrder(const std::string& line, const std::vector<std::string>& cells) {
    // Starting past the last match makes order count and gives repeated cells their own
    // occurrence: 1 and 101 in "1 101" match at 0 and 2. Text between cells is ignored and an
    // empty cell matches at once, so an empty column is not checked here.
    std::size_t from = 0;
    for (const std::string& cell : cells) {
        const std::size_t at = line.find(cell, from);
        ASSERT_NE(at, std::string::npos) << "\"" << cell << "\" after " << from << " in: " << line;
        from = at + cell.size();
    }
}

// Points into the table behind the span rather than copying columns, so that table must outlive
// the result.
template <typename Entry>
std::vector<const Column<Entry>*> In(std::span<const Column<Entry>> all, ColumnPlace p) {
    std::vector<const Column<Entry>*> chosen;
    for (const Column<Entry>& column : all)
        if (column.In(p)) chosen.push_back(&column);
    return chosen;
}

// The JSON value a cell should become. A height without metres is null, which tells it from a
// height of 0; so is a cell of none of the kinds named here.
Json Expected(const CellValue& value) {
    if (const auto* whole = std::get_if<long long>(&value)) return *whole;
    if (const auto* height = std::get_if<Height>(&value))
        return height->metres ? Json(*height->metres) : Json();
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* yes = std::get_if<bool>(&value)) return *yes;
    if (const auto* codes = std::get_if<Codes>(&value)) return codes->list;
    return nullptr;
}

// The CSV and JSON of the entries against the data columns; `extraCsv` names the trailing CSV fields.
template <typename Entry>
void ExpectData(std::span<const Column<Entry>> all, const std::vector<Entry>& entries, const std::string& csv,
                const std::string& json, std::size_t extraCsv = 0) {
    const auto columns = In(all, kInData);
    const auto lines = Split(csv, "\r\n");
    ASSERT_EQ(lines.size(), entries.size() + 2) << csv; // the header, the entries, nothing after the last
    const auto header = Split(lines[0], ",");
    ASSERT_EQ(header.size(), columns.size() + extraCsv) << lines[0];
    for (std::size_t c = 0; c < columns.size(); ++c)
        EXPECT_EQ(header[c], columns[c]->key);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::string expected;
        // Expected cells go through the same CellText and CsvField helpers, so this checks which
        // columns appear and in what order, not the quoting itself. The expected line is built,
        // rather than the actual one split, because a quoted field may hold a comma.
        for (std::size_t c = 0; c < columns.size(); ++c)
            expected += (c ? "," : "") + CsvField(CellText(columns[c]->value(entries[e])));
        // Compares only the start of the line, leaving the per-round fields behind it to the
        // caller.
        EXPECT_EQ(lines[e + 1].substr(0, expected.size()), expected);
    }

    const Json array = Json::parse(json);
    ASSERT_EQ(array.size(), entries.size()) << json;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // ordered_json keeps the keys as they stood in the text, which makes their order testable;
        // the plain json type would sort them by name.
        std::vector<std::string> keys;
        for (const auto& [key, value] : array[e].items())
            keys.push_back(key);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Stops before keys[c] runs past the end. More keys than columns are allowed, as the
            // overall ranking adds its object of rounds.
            ASSERT_LT(c, keys.size()) << array[e].dump();
            EXPECT_EQ(keys[c], columns[c]->key);
            EXPECT_EQ(array[e][keys[c]], Expected(columns[c]->value(entries[e]))) << keys[c];
        }
    }
}

// The text table's header and lines hold the text columns' headers and cells in order.
template <typename Entry>
void ExpectText(std::span<const Column<Entry>> all, const std::vector<Entry>& entries,
                const std::string& text, std::size_t firstLine = 0) {
    // firstLine is the index of the header line: 0 for the rows, 1 for the rankings, whose text
    // has a line above it.
    const auto columns = In(all, kInText);
    const auto lines = Split(text, "\n");
    ASSERT_GE(lines.size(), firstLine + entries.size() + 1) << text;
    std::vector<std::string> headers;
    for (const auto* column : columns)
        headers.emplace_back(column->textHeader);
    ExpectInOrder(lines[firstLine], headers);
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::vector<std::string> cells;
        for (const auto* column : columns)
            cells.push_back(ShownText(*column, entries[e], kTerminalLanguage));
        ExpectInOrder(lines[firstLine + 1 + e], cells);
    }
}

TEST(TableColumns, KeysAreUniqueAndPlacedSomewhere) {
    // auto lets one lambda take all three tables, whose entry types differ.
    const auto check = [](auto columns) {
        std::set<std::string_view> keys;
        for (const auto& column : columns) {
            // insert gives false in second when the key is already there; a repeated key would
            // collide in a JSON object.
            EXPECT_TRUE(keys.insert(column.key).second) << column.key;
            EXPECT_NE(column.places, 0u) << column.key;
            EXPECT_TRUE(column.value) << column.key;
            if (column.In(kInText)) {
                EXPECT_FALSE(column.textHeader.empty()) << column.key;
            }
            if (column.In(kInWindow)) {
                EXPECT_NE(std::string(column.heading.Pick(alt::Language::Polish)), "") << column.key;
                EXPECT_NE(std::string(column.heading.Pick(alt::Language::English)), "") << column.key;
            }
        }
    };
    check(RowColumns());
    check(RoundRankingColumns());
    check(OverallRankingColumns());
}

TEST(TableColumns, RowOutputsFollowTheTable) {
    const std::vector<Row> rows = SampleRows();
    // The outputs get rows whole and have to leave the problem row out themselves; the void flight
    // stays in.
    std::vector<Row> flights(rows.begin(), rows.end() - 1); // the file with a problem is no row
    ExpectData(RowColumns(), flights, RowsCsv(rows), RowsJson(rows));
    ExpectText(RowColumns(), flights, RowsText(rows));
    EXPECT_EQ(Json::parse(RowJson(rows[5])), Json::parse(RowsJson({rows[5]}))[0]);
}

TEST(TableColumns, RankingOutputsFollowTheirTables) {
    const std::vector<Row> rows = SampleRows();
    for (const int round : RankedRounds(rows)) {
        const auto places = RankRound(rows, round);
        std::vector<RoundEntry> entries;
        // Each entry points into places and rows, so p has to be a reference: the address of a
        // loop copy would dangle once the pass ends. p.row is an index into rows, which must keep
        // its order after RankRound.
        for (const RoundPlace& p : places)
            entries.push_back({round, &p, &rows[p.row]});
        SCOPED_TRACE(round);
        ExpectData(RoundRankingColumns(), entries, RoundRankingCsv(rows, round, places),
                   RoundRankingJson(rows, round, places));
        ExpectText(RoundRankingColumns(), entries, RoundRankingText(rows, round, places), 1);
    }

    // Overall: the fixed columns, then one per ranked round (JSON: an object of the rounds scored in).
    const auto places = RankOverall(rows);
    const auto rounds = RankedRounds(rows);
    // Round 3 has nothing but the file with a problem, so it is not ranked and gets no column.
    ASSERT_EQ(rounds, (std::vector<int>{1, 2}));
    const std::string csv = OverallRankingCsv(places, rounds);
    const std::string json = OverallRankingJson(places);
    const std::string text = OverallRankingText(places, rounds);
    ExpectData(OverallRankingColumns(), places, csv, json, rounds.size());
    ExpectText(OverallRankingColumns(), places, text, 1);
    const auto csvLines = Split(csv, "\r\n");
    const auto textLines = Split(text, "\n");
    ExpectInOrder(csvLines[0], {",round_1_m,round_2_m"});
    ExpectInOrder(textLines[1], {"R1", "R2"});
    const Json array = Json::parse(json);
    for (std::size_t i = 0; i < places.size(); ++i) {
        // CSV has a field for each ranked round even without a score, which keeps the columns
        // aligned; JSON names only the rounds with a score.
        std::string scores;
        Json expected = Json::object();
        for (const int round : rounds) {
            const auto score = RoundScore(places[i], round);
            scores += "," + HeightText(score);
            if (score) expected[std::to_string(round)] = *score;
        }
        EXPECT_EQ(csvLines[i + 1].substr(csvLines[i + 1].size() - scores.size()), scores);
        // back is the object's last value and the next check reads its key, so the rounds must
        // come after the fixed columns.
        EXPECT_EQ(array[i].back(), expected);
        EXPECT_EQ(std::prev(array[i].end()).key(), kRoundsJsonKey);
    }
}

// The terminal's table ends with the robust apex, its band and a mark when it names a doubt; a row
// without an estimate ends where it always did, and the older columns keep their places.
TEST(TableColumns, TheTextTableEndsWithTheRobustApex) {
    struct Case {
        std::optional<double> apex, band;
        std::vector<analysis::ApexDoubt> doubts;
        const char* ending;
    };
    // 150.34 and 0.44 show as 150.3 and 0.4. The last case ends right at the void reason, so no
    // padding may trail where the estimate is missing.
    const Case cases[] = {
        {150.34, 0.44, {}, "lina zerwana  150.3 \u00b1 0.4"},
        {150.34, 0.44, {analysis::ApexDoubt::DipNearApex}, "lina zerwana  150.3 \u00b1 0.4 ?"},
        {std::nullopt, std::nullopt, {}, "lina zerwana"},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows = SampleRows();
        rows[5].robustApexM = c.apex;
        rows[5].robustBandM = c.band;
        rows[5].robustDoubts = c.doubts;
        const auto lines = Split(RowsText(rows), "\n");
        ASSERT_GE(lines.size(), 7u);
        ExpectInOrder(lines[0], {"Void", "Robust apex"});
        // 11 is the length of "Robust apex"; nothing may follow it, not even spaces.
        EXPECT_EQ(lines[0].substr(lines[0].size() - 11), "Robust apex");
        const std::string& line = lines[6];
        const std::string ending = c.ending;
        ASSERT_GE(line.size(), ending.size()) << line;
        EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
    }
    const auto polish = Split(RowsText(SampleRows(), Language::Polish), "\n");
    EXPECT_NE(polish[0].find("Odporny szczyt [m]"), std::string::npos) << polish[0];
}

} // namespace
} // namespace alt::contest
