// Contest file names: what a flight is saved as, what a name reads back as, and which names are no
// contest names (a hand-named file then gets round 0 and its numbers from its header).
#include "contest/flight_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace alt::contest {
namespace {

TEST(FlightName, NamesAndWhatTheyReadBackAs) {
    struct Case {
        FlightName name;
        const char* text;
    };
    const Case cases[] = {
        {{1, 7, 2345, {2026, 5, 3, 14, 22, 5}, 1}, "R1_Z007_S2345_20260503-142205.alt"},
        {{9, 101, 4321, {2026, 12, 31, 23, 59, 59}, 1}, "R9_Z101_S4321_20261231-235959.alt"},
        {{2, 0, 1100, {2024, 2, 29, 0, 0, 0}, 1}, "R2_Z000_S1100_20240229-000000.alt"},
        {{3, 65535, 65535, {2026, 1, 1, 8, 0, 0}, 1}, "R3_Z65535_S65535_20260101-080000.alt"},
        {{1, 12, 2500, {2026, 5, 3, 14, 22, 5}, 2}, "R1_Z012_S2500_20260503-142205-2.alt"},
        {{1, 12, 2500, {2026, 5, 3, 14, 22, 5}, 13}, "R1_Z012_S2500_20260503-142205-13.alt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FlightFileName(c.name), c.text);
        const auto parsed = ParseFlightFileName(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->round, c.name.round) << c.text;
        EXPECT_EQ(parsed->competitor, c.name.competitor) << c.text;
        EXPECT_EQ(parsed->serial, c.name.serial) << c.text;
        EXPECT_EQ(parsed->readAt, c.name.readAt) << c.text;
        EXPECT_EQ(parsed->copy, c.name.copy) << c.text;
    }
}

TEST(FlightName, NamesReadByHand) {
    struct Case {
        const char* text;
        int round;
        uint32_t competitor;
    };
    const Case cases[] = {
        {"Z007_S2345_20260503-142205.alt", 0, 7}, // no round: round 0
        {"R0_Z007_S2345_20260503-142205.alt", 0, 7},
        {"R12_Z007_S2345_20260503-142205.ALT", 12, 7}, // a round past 9 and the extension in capitals
        {"R03_Z0007_S2345_20260503-142205.alt", 3, 7}, // leading zeros
    };
    for (const Case& c : cases) {
        const auto parsed = ParseFlightFileName(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->round, c.round) << c.text;
        EXPECT_EQ(parsed->competitor, c.competitor) << c.text;
    }
}

TEST(FlightName, OtherNamesAreNoContestNames) {
    for (const char* text : {
             "flight.alt",
             "R1_Z007_S2345_20260503-142205.alt.json",   // a sidecar
             "R1_Z007_S2345_20260503-142205.alt.Ab12Cd", // a temporary file of a save
             "R1_Z07_S2345_20260503-142205.alt",         // competitor of fewer than three digits
             "R1_Z007_S2345_20260230-142205.alt",        // 30 February
             "R1_Z007_S2345_20260503-246005.alt",        // 24:60
             "R1_Z007_S2345_20260503-142205-1.alt",      // copies start at 2
             "R1_Z007_S2345_20260503-142205-.alt",
             "R1_Z007_S_20260503-142205.alt",
             "R_Z007_S2345_20260503-142205.alt",
             "R1_Z007_S2345_20260503-142205x.alt",
             "R1_Z-07_S2345_20260503-142205.alt",
             "R99999_Z007_S2345_20260503-142205.alt",           // round beyond any a name may carry
             "R1_Z99999999999999999999_S1_20260503-142205.alt", // a number that would overflow
             "R1_Z007_S2345_20260503-142205",
             ".alt",
         })
        EXPECT_FALSE(ParseFlightFileName(text)) << text;
}

// A name taken by a read of the same second gets "-2", "-3", ...: each follows the one it repeats, in
// numeric order, so that the last read of a round is the last name.
TEST(FlightName, TakenNamesFollowTheNameTheyRepeat) {
    const std::vector<std::string> ordered{
        "R1_Z007_S2345_20260503-142205.alt",
        "R1_Z007_S2345_20260503-142205-2.alt",
        "R1_Z007_S2345_20260503-142205-3.alt",
        "R1_Z007_S2345_20260503-142205-9.alt",
        "R1_Z007_S2345_20260503-142205-10.alt",
        "R1_Z007_S2345_20260503-142205-11.alt",
        "R1_Z007_S2345_20260503-142206.alt",
        "R1_Z008_S2345_20260503-142205.alt",
        "lot-2.alt",
        "lot.alt",
    };
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = 0; j < ordered.size(); ++j)
            EXPECT_EQ(FlightFileBefore(ordered[i], ordered[j]), i < j) << ordered[i] << " / " << ordered[j];
    EXPECT_EQ(CopyOfFlightFile("R1_Z007_S2345_20260503-142205-10.alt"), 10);
    EXPECT_EQ(CopyOfFlightFile("R1_Z007_S2345_20260503-142205.alt"), 1);
    EXPECT_EQ(CopyOfFlightFile("lot-2.alt"), 1);
}

TEST(FlightName, ExtensionInAnyCase) {
    EXPECT_TRUE(HasFlightExtension("a.alt"));
    EXPECT_TRUE(HasFlightExtension("a.AlT"));
    EXPECT_FALSE(HasFlightExtension(".alt"));
    EXPECT_FALSE(HasFlightExtension("a.alt.json"));
    EXPECT_FALSE(HasFlightExtension("a.salt"));
}

TEST(ReadTime, TextsAndCalendar) {
    const ReadTime t{2026, 5, 3, 4, 2, 9};
    EXPECT_EQ(CompactText(t), "20260503-040209");
    EXPECT_EQ(IsoText(t), "2026-05-03T04:02:09");
    EXPECT_EQ(ParseCompactText("20260503-040209"), t);
    for (const char* bad : {"20260503 040209", "2026050-0402090", "20250229-000000", "21000229-000000",
                            "20261301-000000", "20260100-000000", "2026050304020", "+0260503-040209"})
        EXPECT_FALSE(ParseCompactText(bad)) << bad;
    EXPECT_TRUE(ParseCompactText("20000229-235959"));
}

} // namespace
} // namespace alt::contest
