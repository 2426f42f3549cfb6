// Roster fields and judges' reasons that a spreadsheet would run as formulas reach every contest CSV
// behind a leading quote; numbers, negative heights among them, are written as they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/class_ranking.h"
#include "contest/contest_setup.h"
#include "contest/formula_guard.h"
#include "contest/table_csv.h"

namespace alt::contest {
namespace {

// Runs FormulaSafe over a table of inputs and expected outputs. A first character of =, +, -, @,
// tab or carriage return earns the quote, while an equals sign further in, a text already quoted
// and an empty text come back unchanged.
TEST(FormulaGuard, TextThatASpreadsheetWouldRunGetsALeadingQuote) {
    struct Case {
        std::string text, written;
    };
    for (const Case& c : {
             Case{"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
             Case{"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
             Case{"-2+3", "'-2+3"},
             Case{"@SUM(A1:A9)", "'@SUM(A1:A9)"},
             Case{"\t=1", "'\t=1"},
             Case{"\r=1", "'\r=1"},
             Case{"Zofia = Łęcka", "Zofia = Łęcka"},
             Case{"'quoted", "'quoted"},
             Case{"", ""},
         })
        EXPECT_EQ(FormulaSafe(c.text), c.written) << c.text;
}

Row Flight(int round, uint32_t competitor, double apex) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.serial = 4700 + competitor;
    row.rawMaxM = apex;
    row.apexM = apex;
    row.confidence = 2;
    // The remainder keeps the minute at two digits: competitor 17 gives 10:07.
    row.readAt = "2026-06-01T10:0" + std::to_string(competitor % 10) + ":00";
    row.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor) + ".alt";
    return row;
}

TEST(FormulaGuard, EveryContestCsvGuardsTextCellsAndLeavesNumbers) {
    ContestSetup setup;
    // Both entries carry the same "@SUM(A1:A9)", the one text later looked for in all three CSVs.
    setup.roster.entries = {{7, "=HYPERLINK(\"http://x\",\"Zofia\")", "+cmd|' /C calc'!A0", "-2+3", "S1B",
                             "@SUM(A1:A9)", std::nullopt},
                            {8, "Jan Nowak", "", "", "S1B", "@SUM(A1:A9)", std::nullopt}};
    ClassRule s1b;
    s1b.id = "S1B";
    setup.rules.classes = {s1b};
    setup.rules.teamSize = 2;
    // Competitor 7 has only the negative flight, so the class ranking has to show -1.5.
    std::vector<Row> rows = {Flight(1, 7, -1.5), Flight(1, 8, 250.0), Flight(2, 8, 240.0)};
    rows[2].voided = true;
    rows[2].voidReason = "=1+1";
    // Must come before the ranking and the CSVs: Flight leaves the roster texts unset, and this
    // call brings them into the rows.
    ApplyContestSetup(rows, setup);
    const std::vector<ClassRanking> classes = RankClasses(rows, setup);

    for (const std::string& csv : {RowsCsv(rows), ClassRankingCsv(classes), TeamRankingCsv(classes)}) {
        // A cell starts after a comma or an opening quote. Minus is tried only as ",-2+3", since
        // ",-1.5" is a legitimate number.
        for (const char* unguarded : {",=", ",+", ",@", "\"=", "\"+", "\"@", ",-2+3"})
            EXPECT_EQ(csv.find(unguarded), std::string::npos) << unguarded << " in\n" << csv;
        // Without this, a CSV that dropped the text altogether would pass the checks above.
        EXPECT_NE(csv.find("'@SUM(A1:A9)"), std::string::npos) << csv;
    }
    const std::string rowsCsv = RowsCsv(rows);
    // The first cell holds commas and quotes, so it is wrapped and its inner quotes doubled, with
    // the guard inside the wrapping.
    for (const char* guarded :
         {"\"'=HYPERLINK(\"\"http://x\"\",\"\"Zofia\"\")\"", "'+cmd|' /C calc'!A0", "'-2+3", "'=1+1"})
        EXPECT_NE(rowsCsv.find(guarded), std::string::npos) << guarded << " in\n" << rowsCsv;
    // A height below the start is a number: written as it is.
    EXPECT_NE(rowsCsv.find(",-1.5,"), std::string::npos) << rowsCsv;
    EXPECT_NE(ClassRankingCsv(classes).find(",-1.5"), std::string::npos) << ClassRankingCsv(classes);
}

} // namespace
} // namespace alt::contest
