// A contest as a judge runs it, through the library the window and altimetr-cli use: three altimeters
// read over the link from the virtual altimeter in two rounds, one flight read twice, one voided; the
// table, the rankings and the CSV that comes out.
#include <gtest/gtest.h>

#include <sstream>

#include "commands/contest_commands.h"
#include "contest/ranking.h"
#include "contest/table_csv.h"
#include "contest/void_flight.h"
#include "contest_fixture.h"
#include "link/link_rig.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using test::ContestFolderTest;

struct Downloaded {
    std::vector<uint8_t> image;
    uint32_t competitor = 0, serial = 0;
};

// One read on the virtual altimeter of `profile` whose flight reaches `apex` metres: what the window
// saves and the numbers its fields show.
Downloaded ReadAltimeter(const std::string& profile, double apex, uint32_t seed) {
    sim::Profile p = *sim::FindProfile(profile);
    p.recipe.shape.apexMetres = apex;
    p.recipe.shape.seed = seed;
    alt::testing::LinkRig rig;
    rig.port.AddDevice(sim::MakeAltimeter(p));
    EXPECT_EQ(rig.Read(), alt::testing::ReadOutcome::Flight) << profile;
    FlightState& s = *rig.flights;
    return {commands::ImageToSave(s, std::to_string(static_cast<int>(s.Work.FlightTemperature))),
            s.Work.CompetitorNumber, s.Work.SerialNumber};
}

std::vector<std::vector<std::string>> CsvLines(const std::string& csv) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(csv);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        lines.push_back(fields);
    }
    return lines;
}

TEST_F(ContestFolderTest, ThreeAltimetersTwoRoundsADuplicateAndAVoid) {
    struct Read {
        const char* profile;
        double apex;
        uint32_t seed;
        int round;
        uint32_t competitor;
    };
    const Read reads[] = {
        {"default", 150.0, 1, 1, 101},  {"bmp280", 210.0, 3, 1, 103},  {"bmp388", 320.0, 4, 1, 104},
        {"default", 230.0, 21, 2, 101}, {"bmp280", 190.0, 23, 2, 103}, {"bmp388", 340.0, 24, 2, 104},
    };
    std::vector<std::string> files;
    int minute = 0;
    for (const Read& r : reads) {
        const Downloaded read = ReadAltimeter(r.profile, r.apex, r.seed);
        EXPECT_EQ(read.competitor, r.competitor);
        const auto addition = commands::AddFlightToContest(Folder(), r.round, read.image, read.competitor,
                                                           read.serial, {2026, 6, 13, 10, minute++, 0});
        ASSERT_EQ(addition.added.outcome, AddOutcome::Added) << r.profile;
        ASSERT_TRUE(addition.row);
        EXPECT_EQ(addition.row->round, r.round);
        EXPECT_EQ(addition.row->competitor, r.competitor);
        ASSERT_TRUE(addition.row->apexM) << r.profile;
        EXPECT_NEAR(*addition.row->apexM, r.apex, 3.0) << r.profile;
        files.push_back(addition.added.file);
    }
    EXPECT_EQ(files[0], "R1_Z101_S2345_20260613-100000.alt");

    // The first altimeter read once more in round 2: the same bytes are already in the folder.
    const Downloaded twice = ReadAltimeter("default", 230.0, 21);
    const auto again = commands::AddFlightToContest(Folder(), 2, twice.image, twice.competitor, twice.serial,
                                                    {2026, 6, 13, 10, 30, 0});
    EXPECT_EQ(again.added.outcome, AddOutcome::AlreadyThere);
    EXPECT_EQ(again.added.file, files[3]);
    ASSERT_TRUE(again.row);
    EXPECT_EQ(again.row->round, 2);

    ASSERT_EQ(SetFlightVoid(PathInFolder(Folder(), files[5]), true, "lot poza strefą"), VoidOutcome::Done);

    const ContestTable table = commands::ReadContestFolder(Folder());
    ASSERT_EQ(table.rows.size(), 6u);

    const auto lines = CsvLines(RowsCsv(table.rows));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0][0], "round");
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& f = lines[i + 1];
        ASSERT_EQ(f.size(), 23u) << i; // the robust apex, its band and its doubts last
        // The table is sorted by file name: round 1 first, then by competitor.
        EXPECT_EQ(f[0], std::to_string(reads[i].round)) << i;
        EXPECT_EQ(f[1], std::to_string(reads[i].competitor)) << i;
        EXPECT_NEAR(std::stod(f[4]), reads[i].apex, 3.0) << i;
        EXPECT_EQ(f[6], "2026-06-13T10:0" + std::to_string(i) + ":00") << i;
        EXPECT_EQ(f[7], files[i]) << i;
        EXPECT_EQ(f[8], i == 5 ? "true" : "false") << i;
        EXPECT_EQ(f[9], i == 5 ? "lot poza strefą" : "") << i;
    }

    const auto round2 = RankRound(table.rows, 2);
    ASSERT_EQ(round2.size(), 2u);
    EXPECT_EQ(round2[0].competitor, 101u);
    EXPECT_EQ(round2[1].competitor, 103u);

    const auto overall = CsvLines(OverallRankingCsv(RankOverall(table.rows), RankedRounds(table.rows)));
    ASSERT_EQ(overall.size(), 4u);
    EXPECT_EQ(overall[0], (std::vector<std::string>{"place", "competitor", "best_m", "best_round", "second_m",
                                                    "second_round", "class", "name", "club", "nation", "team",
                                                    "score", "round_1_m", "round_2_m"}));
    EXPECT_EQ(overall[1][1], "104"); // 320 m in round 1; its round 2 is void
    EXPECT_EQ(overall[1][3], "1");
    EXPECT_EQ(overall[1][4], "");
    EXPECT_EQ(overall[2][1], "101"); // 230 m in round 2
    EXPECT_EQ(overall[2][3], "2");
    EXPECT_EQ(overall[3][1], "103"); // 210 m in round 1
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(overall[i][0], std::to_string(i));
}

} // namespace
} // namespace alt::contest
