// What leaves the program as text: CSV by RFC 4180, JSON rows with exactly their keys, contest.json
// and the results cache read back (and a damaged or other version's cache not trusted).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/contest_folder.h"
#include "contest/results_cache.h"
#include "contest/table_csv.h"
#include "contest/table_json.h"
#include "core/json.h"

namespace alt::contest {
namespace {

// Both table writers are checked against this row, and callers change only the fields their case
// needs. The apex lies just under 150.05, so one decimal gives 150.0, while a writer that first
// shortened it to 150.05 could print 150.1; the JSON check wants the same double back.
Row SampleRow() {
    Row r;
    r.round = 2;
    r.competitor = 7;
    r.serial = 2345;
    r.rawMaxM = 151.2;
    r.apexM = 150.04999999999998;
    r.confidence = 0;
    r.robustApexM = 150.34;
    r.robustBandM = 0.44;
    r.robustDoubts = {analysis::ApexDoubt::SpikeNearApex, analysis::ApexDoubt::FewSamples};
    r.readAt = "2026-05-03T14:22:05";
    r.file = "R2_Z007_S2345_20260503-142205.alt";
    return r;
}

TEST(TableCsv, QuotingByRfc4180) {
    struct Case {
        const char* field;
        const char* written;
    };
    // A field is quoted only if it holds a comma, a quote, a line feed or a carriage return, and
    // one lone CR is enough. Inner quotes are doubled: the 8 characters of say "hi" become 12, two
    // for the doubling and two for the outer pair. Letters outside ASCII pass through without
    // quotes.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {"zażółć gęślą", "zażółć gęślą"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

TEST(TableCsv, RowsWithHeaderPointAndCrLf) {
    Row voided = SampleRow();
    voided.voided = true;
    // The comma and the quotes both force quoting, and the reason is expected twice in the output,
    // under void_reason and again under status_reason.
    voided.voidReason = "lina \"urwana\", lot powtórzony";
    // A missing apex must leave an empty field, not a 0 that would read as a measured height.
    voided.apexM.reset();
    voided.confidence = -1;
    Row broken;
    // A row with a problem is left out of the CSV: three rows go in, but the expected text has the
    // header and two lines.
    broken.problem = RowProblem::Empty;
    broken.file = "empty.alt";
    // Metres are written with one decimal, so 150.34 becomes 150.3 and 0.44 becomes 0.4. The
    // doubts share one field, separated by a space, which needs no quoting. Each line, the last
    // included, ends in CR LF.
    EXPECT_EQ(RowsCsv({SampleRow(), voided, broken}),
              "round,competitor,serial,raw_max_m,apex_m,confidence,read_at,file,void,void_reason,"
              "name,club,nation,class,team,status,status_reason,flags,duplicate_of,value,"
              "robust_apex_m,robust_band_m,robust_doubts\r\n"
              "2,7,2345,151.2,150.0,0,2026-05-03T14:22:05,R2_Z007_S2345_20260503-142205.alt,false,,"
              ",,,,,valid,,,,,150.3,0.4,spike_near_apex few_samples\r\n"
              "2,7,2345,151.2,,-1,2026-05-03T14:22:05,R2_Z007_S2345_20260503-142205.alt,true,"
              "\"lina \"\"urwana\"\", lot powtórzony\",,,,,,void,\"lina \"\"urwana\"\", lot powtórzony\",,,,"
              "150.3,0.4,spike_near_apex few_samples\r\n");
}

TEST(TableJson, ARowHasExactlyItsKeys) {
    Row r = SampleRow();
    r.voided = true;
    // JSON forbids a raw tab inside a string, so the writer has to escape it for the text to parse
    // at all.
    r.voidReason = "tab\there";
    const auto value = ParseJson(RowJson(r));
    ASSERT_TRUE(value);
    std::vector<std::string> keys;
    for (const auto& [key, member] : value->items())
        keys.push_back(key);
    // Comparing vectors makes the order count too: an added, missing or moved key fails. The list
    // is the CSV header's 23 names plus penalties.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "round",         "competitor",    "serial",        "raw_max_m",    "apex_m",
                        "confidence",    "read_at",       "file",          "void",         "void_reason",
                        "name",          "club",          "nation",        "class",        "team",
                        "status",        "status_reason", "flags",         "duplicate_of", "value",
                        "robust_apex_m", "robust_band_m", "robust_doubts", "penalties"}));
    // Unlike the CSV, JSON keeps the robust figures unrounded.
    EXPECT_EQ(value->at("robust_apex_m").get<double>(), 150.34);
    EXPECT_EQ(value->at("robust_band_m").get<double>(), 0.44);
    EXPECT_EQ(value->at("robust_doubts"), Json::array({"spike_near_apex", "few_samples"}));
    EXPECT_EQ(value->at("apex_m").get<double>(), 150.04999999999998); // every bit, as filter's value_m
    EXPECT_EQ(value->at("raw_max_m").get<double>(), 151.2);
    EXPECT_EQ(value->at("void_reason").get<std::string>(), "tab\there");
    EXPECT_TRUE(value->at("void").get<bool>());

    r.apexM.reset();
    // An absent apex keeps its key with a null value, so the set of keys is the same for each row.
    EXPECT_TRUE(ParseJson(RowJson(r))->at("apex_m").is_null());
    EXPECT_EQ(RowsJson({}), "[]\n");
}

TEST(ContestFile, NameRoundTripAndForeignFilesRefused) {
    // The empty name is valid and must come back as a name, distinct from a refused file.
    for (const std::string& name :
         {std::string("Puchar Polski 2026 — Żerków"), std::string(), std::string("a \"quoted\"\nname")}) {
        const auto read = ParseContestFile(ContestFileText(name));
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(*read, name);
    }
    // In order: no text, no format, no name, a foreign format, a name that is a number, an array
    // instead of an object, and a valid object followed by extra text.
    for (const char* text :
         {"", "{}", "{\"format\":\"altimetr-contest\"}", "{\"format\":\"other\",\"name\":\"x\"}",
          "{\"format\":\"altimetr-contest\",\"name\":5}", "[\"altimetr-contest\"]",
          "{\"format\":\"altimetr-contest\",\"name\":\"x\"} junk"})
        EXPECT_FALSE(ParseContestFile(text)) << text;
}

TEST(ResultsCache, RoundTripForItsOwnVersionOnly) {
    FiguresByDigest figures;
    const std::string a(64, 'a'), b(64, 'b'), c(64, 'c');
    // The values are positional, so they must follow the field order of the struct. The three
    // entries cover all figures present, an apex missing beside robust figures, and a problem with
    // no figures at all.
    figures[a] = {RowProblem::None,
                  7,
                  2345,
                  151.2,
                  150.04999999999998,
                  2,
                  150.31999999999999,
                  0.25,
                  {analysis::ApexDoubt::DipNearApex, analysis::ApexDoubt::UnsteadyGround}};
    figures[b] = {
        RowProblem::None, 8, 1234, 95.0, std::nullopt, -1, 94.5, 3.0, {analysis::ApexDoubt::FewSamples}};
    figures[c] = {RowProblem::NoGroundPressure,
                  0,
                  65535,
                  std::nullopt,
                  std::nullopt,
                  -1,
                  std::nullopt,
                  std::nullopt,
                  {}};
    const std::string text = CacheText("2026.12d", figures);
    EXPECT_EQ(ParseCacheText(text, "2026.12d"), figures);
    // The same text read for another program version yields no entries, so figures computed by one
    // version are not reused by the next.
    EXPECT_TRUE(ParseCacheText(text, "2027.01a").empty());
}

TEST(ResultsCache, DamagedEntriesAreComputedAgain) {
    // Shared by the good entry and by the bad ones whose fault lies elsewhere, so that the robust
    // keys are not what gets them dropped.
    const std::string kRobust =
        ",\"robust_apex_m\":1.4,\"robust_band_m\":0.2,\"robust_doubts\":[\"few_samples\"]";
    const std::string good = "\"" + std::string(64, 'a') +
                             "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1.5,"
                             "\"apex_m\":null,\"confidence\":-1" +
                             kRobust + "}";
    // The envelope is valid and its program matches, so only the entries themselves decide the
    // result.
    const auto parse = [](const std::string& flights) {
        return ParseCacheText(
            "{\"format\":\"altimetr-contest-cache\",\"version\":1,\"program\":\"v\",\"flights\":{" + flights +
                "}}",
            "v");
    };
    // The baseline: the good entry is accepted alone, with a null apex and confidence -1.
    EXPECT_EQ(parse(good).size(), 1u);
    // The bad entries use another key than the good one, so a size of 1 means an entry was
    // dropped, not overwritten, and that one bad entry does not discard the whole cache. After the
    // robust cases come an unknown problem name, a negative competitor, a maximum given as text
    // and a confidence of 3.
    for (const std::string& bad : {
             // Sound figures, but the key is not 64 characters long like the digests above.
             std::string("\"short\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1.5,"
                         "\"apex_m\":null,"
                         "\"confidence\":-1" +
                         kRobust + "}"),
             // An entry of a build without the robust estimate, and robust figures that do not go together.
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1.5,\"apex_m\":null,"
                 "\"confidence\":-1}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1.5,\"apex_m\":null,"
                 "\"confidence\":-1,\"robust_apex_m\":1.4,\"robust_band_m\":null,\"robust_doubts\":[]}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1.5,\"apex_m\":null,"
                 "\"confidence\":-1,\"robust_apex_m\":1.4,\"robust_band_m\":0.2,\"robust_doubts\":[\"gone\"]"
                 "}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1.5,\"apex_m\":null,"
                 "\"confidence\":-1,\"robust_apex_m\":null,\"robust_band_m\":null,\"robust_doubts\":[\"few_"
                 "samples\"]}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"gone\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1,"
                 "\"apex_m\":null,\"confidence\":-1" +
                 kRobust + "}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":-7,\"serial\":1,\"raw_max_m\":1,"
                 "\"apex_m\":null,\"confidence\":-1" +
                 kRobust + "}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":\"1\","
                 "\"apex_m\":null,\"confidence\":-1" +
                 kRobust + "}",
             "\"" + std::string(64, 'b') +
                 "\":{\"problem\":\"none\",\"competitor\":7,\"serial\":1,\"raw_max_m\":1,"
                 "\"apex_m\":null,\"confidence\":3" +
                 kRobust + "}",
         })
        EXPECT_EQ(parse(good + "," + bad).size(), 1u) << bad;
    // A cut-off cache is not one.
    EXPECT_TRUE(ParseCacheText(CacheText("v", parse(good)).substr(0, 60), "v").empty());
    // The brackets balance, yet nesting 100000 deep must be refused with an empty result;
    // recursing once per level could exhaust the stack.
    EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']')));
}

} // namespace
} // namespace alt::contest
