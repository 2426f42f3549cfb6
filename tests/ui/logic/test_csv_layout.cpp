// The results CSV laid out for a spreadsheet: re-quoted for its separator, decimal commas only in
// numbers the writer wrote as numbers, and the byte-order mark.
#include <gtest/gtest.h>

#include "ui/logic/csv_layout.h"

namespace alt::ui {
namespace {

TEST(CsvLayout, RequotesForTheSeparatorAndKeepsTextAsText) {
    const std::string csv = "place,name,club,score\r\n1,Zofia Łęcka,\"AK \"\"Śląsk\"\"; Wrocław\",310.5\r\n"
                            "2,\"Nowak, Jan\",\"12.5\",-3.0\r\n3,,\"\",\r\n";
    struct Case {
        CsvLayout layout;
        std::string expected;
    };
    // Quotes a field no longer needs are dropped.
    const std::string requoted =
        "place,name,club,score\r\n1,Zofia Łęcka,\"AK \"\"Śląsk\"\"; Wrocław\",310.5\r\n"
        "2,\"Nowak, Jan\",12.5,-3.0\r\n3,,,\r\n";
    const Case cases[] = {
        {{',', false, false}, requoted},
        {{',', false, true}, "\xEF\xBB\xBF" + requoted},
        {{';', true, true},
         "\xEF\xBB\xBFplace;name;club;score\r\n1;Zofia Łęcka;\"AK \"\"Śląsk\"\"; Wrocław\";310,5\r\n"
         "2;Nowak, Jan;12.5;-3,0\r\n3;;;\r\n"},
        {{'\t', false, false},
         "place\tname\tclub\tscore\r\n1\tZofia Łęcka\t\"AK \"\"Śląsk\"\"; Wrocław\"\t310.5\r\n"
         "2\tNowak, Jan\t12.5\t-3.0\r\n3\t\t\t\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaidOutCsv(csv, c.layout), c.expected) << c.layout.separator;
}

} // namespace
} // namespace alt::ui
