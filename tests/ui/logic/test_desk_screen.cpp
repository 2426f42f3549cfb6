// The window's desk through its model, without a display: the number a barcode reader types, the issue's
// announcement and the next number, the verdict that waits for the competitor's answer, and a step that
// failed shown as such, with the virtual altimeter behind it.
#include <gtest/gtest.h>

#include <fstream>

#include "contest/contest_fixture.h"
#include "contest/journal.h"
#include "link/link_rig.h"
#include "sim/flight_synth.h"
#include "ui/logic/desk_screen.h"

namespace alt::ui {
namespace {

namespace fs = std::filesystem;

// Drives the desk's click functions against a temporary contest folder and a virtual altimeter on
// the rig's port, then checks the page, the lines shown and the journal. A round trip runs in
// order: issue, fly, return, answer, back to the input page. The screen carries the page and the
// typed number between calls, while the journal in the folder keeps what was done. Fly and the rig
// work on the same altimeter object, so a flight recorded by one is there for the other to
// download.
class DeskScreenTest : public contest::test::ContestFolderTest {
  protected:
    void SetUp() override {
        // The base runs first because the roster below is written into its folder. The stream is a
        // temporary, so the file is closed and complete before any test reads it.
        ContestFolderTest::SetUp();
        std::ofstream(fs::path(Folder()) / "roster.csv") << "competitor,name,class\r\n"
                                                            "117,Łukasz Żółkiewski,S6A\r\n"
                                                            "118,Anna Nowak,S6A\r\n";
        altimeter = sim::MakeAltimeter(profile);
        rig.port.AddDevice(altimeter);
    }
    commands::DeskLink Link() {
        return {rig.adapter, *rig.flights, rig.observer, rig.observer, rig.language};
    }
    void Fly() {
        sim::FlightRecipe recipe = profile.recipe;
        // The number comes from the altimeter's own settings, so a flight made after an issue
        // carries the number that the issue wrote. The shifted seed makes its samples differ from
        // those of the profile's own recipe.
        recipe.competitorNumber = altimeter->Settings().competitor;
        recipe.shape.seed += 40;
        altimeter->RecordFlight(sim::SynthesizeFlight(recipe).stream);
    }
    // An empty journal and a last line without a readable entry both give "", which matches no
    // expected kind.
    std::string LastKind() const {
        const auto lines = contest::ReadJournal(Folder()).lines;
        return lines.empty() || !lines.back().entry ? "" : (*lines.back().entry)["kind"].get<std::string>();
    }

    sim::Profile profile = *sim::FindProfile("old-flight");
    std::shared_ptr<sim::Altimeter> altimeter;
    alt::testing::LinkRig rig;
};

TEST(DeskDigits, WhatABarcodeReaderOrTheJudgeTypes) {
    // Everything but digits is dropped, and five digits are kept at most, the length of the
    // highest number, 65535; "1234567" becomes "12345".
    const std::pair<const char*, const char*> cases[] = {
        {"117", "117"}, {" 117\r", "117"}, {"Z117", "117"}, {"1234567", "12345"}, {"abc", ""}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(DeskDigits(typed), kept) << typed;
}

TEST(DeskOverdueMinutes, TheStoredSettingOrThirty) {
    // Values from 1 to 1440 count. One outside is not pulled to the nearest limit: 1441 gives 30,
    // not 1440.
    const std::pair<const char*, int> cases[] = {{"", 30},     {"45", 45}, {"0", 30},
                                                 {"1441", 30}, {"x", 30},  {"1440", 1440}};
    for (const auto& [stored, minutes] : cases)
        EXPECT_EQ(DeskOverdueMinutes(stored), minutes) << stored;
}

TEST_F(DeskScreenTest, IssueAnnouncementThenVerdictAnsweredThenBackToTheDesk) {
    DeskScreen screen;
    screen.round = 2;
    commands::DeskLink link = Link();
    screen.competitorText = "117";
    DeskIssueClick(screen, link, Folder());
    ASSERT_EQ(screen.page, DeskPage::Announcement) << screen.problem;
    DeskLines lines = DeskScreenLines(screen, Language::Polish);
    EXPECT_EQ(lines.big, std::vector<std::string>{"Altimetr 2345 → zawodnik 117 Łukasz Żółkiewski, runda 2"});
    EXPECT_EQ(lines.small, std::vector<std::string>{"Następny: 118"});
    DeskBack(screen);
    EXPECT_EQ(screen.page, DeskPage::Input);
    EXPECT_EQ(screen.competitorText, "118"); // the next number, selected for the reader to type over

    Fly();
    // Going back had put 118 in the field. It is emptied so that the return has to find out by
    // itself who flew, and the verdict below still names 117.
    screen.competitorText.clear();
    DeskReturnClick(screen, link, Folder());
    ASSERT_EQ(screen.page, DeskPage::Verdict) << screen.problem;
    lines = DeskScreenLines(screen, Language::English);
    ASSERT_EQ(lines.big.size(), 4u);
    EXPECT_EQ(lines.big[0], "117 Łukasz Żółkiewski");
    EXPECT_EQ(lines.big[1], "S6A, round 2");
    EXPECT_EQ(lines.big[3], "valid");
    EXPECT_TRUE(lines.small.empty()); // every check held
    EXPECT_TRUE(DeskAwaitsAnswer(screen));
    DeskBack(screen); // the timer or a key does not take the verdict away before the answer
    EXPECT_EQ(screen.page, DeskPage::Verdict);
    DeskAnswerClick(screen, Folder(), commands::VerdictAnswer::Agree);
    EXPECT_EQ(LastKind(), contest::kDeskVerdictKind);
    EXPECT_FALSE(DeskAwaitsAnswer(screen));
    EXPECT_EQ(DeskScreenLines(screen, Language::English).small.back(),
              "The competitor agrees with the result.");
    // The second answer must leave no trace: the journal stays at five lines, so a recorded
    // agreement cannot turn into a protest.
    DeskAnswerClick(screen, Folder(), commands::VerdictAnswer::Protest); // answered once
    EXPECT_EQ(contest::ReadJournal(Folder()).lines.size(), 5u); // baseline, issue, flight, return, answer
    // Now that the answer is given, the same call that did nothing before leaves the verdict.
    // After a return no next number is proposed, so the field is empty.
    DeskBack(screen);
    EXPECT_EQ(screen.page, DeskPage::Input);
    EXPECT_TRUE(screen.competitorText.empty());
}

TEST_F(DeskScreenTest, AStepNotDoneIsShownAsSuchAndTheMismatchesUnderTheVerdict) {
    DeskScreen screen;
    commands::DeskLink link = Link();
    DeskIssueClick(screen, link, Folder()); // no number typed
    EXPECT_EQ(screen.page, DeskPage::Problem);
    EXPECT_EQ(DeskScreenLines(screen, Language::English).small[0], "Type the competitor's number (1–65535)");
    // The number is checked before anything is written, so a refused issue leaves the journal
    // empty.
    EXPECT_TRUE(contest::ReadJournal(Folder()).lines.empty());

    screen.competitorText = "117";
    // The round is left at its default here; the mismatch text further down shows that the issue
    // went out for round 1.
    DeskIssueClick(screen, link, Folder());
    ASSERT_EQ(screen.page, DeskPage::Announcement);
    rig.port.Device(0).unplugged = true; // pulled out before the return
    DeskReturnClick(screen, link, Folder());
    EXPECT_EQ(screen.page, DeskPage::Problem);
    DeskLines lines = DeskScreenLines(screen, Language::Polish);
    EXPECT_EQ(lines.big, std::vector<std::string>{"Nie przyjęto"});
    EXPECT_EQ(lines.small.back(), "Można spróbować ponownie.");

    rig.port.Device(0).unplugged = false; // plugged in again, not flown, and the desk moved to round 2
    screen.competitorText.clear();
    screen.round = 2;
    // The return is repeated straight from the problem page, without going back first.
    DeskReturnClick(screen, link, Folder());
    // A mismatch does not refuse the return: the page is the verdict, not the problem, and the
    // flight is kept with its flags.
    ASSERT_EQ(screen.page, DeskPage::Verdict) << screen.problem;
    lines = DeskScreenLines(screen, Language::English);
    ASSERT_GE(lines.small.size(), 2u);
    EXPECT_EQ(lines.small[0], "Mismatches (the flight is kept, flagged):");
    // The text is searched for in the whole list, since other mismatches may stand before it; only
    // the heading has a fixed place.
    EXPECT_NE(std::find(lines.small.begin(), lines.small.end(),
                        "The altimeter was issued for round 1, but taken back in round 2"),
              lines.small.end());
    // Fly was not called after the issue, so the altimeter has no new flight to give and the
    // verdict is left to the judge.
    EXPECT_EQ(lines.big[3], "previous flight: the judge decides");
}

} // namespace
} // namespace alt::ui
