// The judge's penalties and bonuses: what each kind does to a best, a sum and a target class, worked out
// by hand, and penalties.json, which is written whole and never over a file it could not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "commands/setup_problem_texts.h"
#include "contest/class_ranking.h"
#include "contest/contest_folder.h"
#include "contest/contest_setup.h"
#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/journal_history.h"
#include "contest/penalties.h"

namespace alt::contest {
namespace {

// Scores small made-up contests and compares the standings with figures worked out beforehand,
// then gives and withdraws penalties in a real folder and follows them through penalties.json, the
// journal and the history. Rows go through ApplyContestSetup first, which puts values and penalty
// marks on them, and then through RankClasses, which makes places of them. A penalty finds its
// flight by file name, so Flight and OnFlight must build the same name. Both put fixed zeros
// before the numbers, which suits the single digits used here.
Row Flight(int round, uint32_t competitor, double apex) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.serial = 100 + competitor;
    row.rawMaxM = apex;
    row.apexM = apex;
    row.confidence = 2;
    row.readAt = "2026-06-01T10:0" + std::to_string(round) + ":00";
    row.file = "R" + std::to_string(round) + "_Z00" + std::to_string(competitor) + ".alt";
    return row;
}

// Leaves the competitor unset: the file name alone says which flight is meant, R1_Z002.alt for
// round 1 and competitor 2.
Penalty OnFlight(int round, uint32_t competitor, PenaltyKind kind, double amount) {
    Penalty penalty;
    penalty.file = "R" + std::to_string(round) + "_Z00" + std::to_string(competitor) + ".alt";
    penalty.kind = kind;
    penalty.amount = amount;
    penalty.reason = "lądowanie poza polem";
    return penalty;
}

// Leaves the file empty, so the amount goes on the competitor's total and not on one flight.
Penalty OnCompetitor(uint32_t competitor, PenaltyKind kind, double amount) {
    Penalty penalty;
    penalty.competitor = competitor;
    penalty.kind = kind;
    penalty.amount = amount;
    penalty.reason = "static";
    return penalty;
}

// "competitor:place:score " of the class's standings.
std::string Sheet(const ClassRanking& ranking) {
    // One string holds order, places and scores, so a single comparison covers the whole standing
    // and a failure prints it in full.
    std::string text;
    for (const OverallPlace& place : ranking.places) {
        std::ostringstream score;
        // A stream prints 290 and 433.5 as they are, where std::to_string would give 290.000000. A
        // place without a score shows "-".
        if (place.score) score << *place.score;
        text += std::to_string(place.competitor) + ":" + std::to_string(place.place) + ":" +
                (place.score ? score.str() : "-") + " ";
    }
    return text;
}

TEST(Penalties, EachKindChangesTheValueItIsGivenOn) {
    // Sets no scoring rule, so the default one applies, which takes the best flight.
    ClassRule best;
    best.id = "B";
    ClassRule sum;
    sum.id = "S";
    sum.rule = ScoringRule::Sum;
    // Two flights count, and each competitor has two, so both go into the sum.
    sum.count = 2;
    ClassRule target;
    target.id = "T";
    target.rule = ScoringRule::Target;
    // Target heights by round: 200 m in round 1 and 250 m in round 2.
    target.targets = {{1, 200.0}, {2, 250.0}};
    // best and sum: 1 flew 300 and 280, 2 flew 290 and 285 (best 300 against 290, sum 580 against 575);
    // target: 1 flew 210 and 240 (10 + 10 = 20 m off), 2 flew 195 and 262 (5 + 12 = 17 m).
    const std::map<std::string, std::vector<Row>> flights = {
        {"B", {Flight(1, 1, 300), Flight(2, 1, 280), Flight(1, 2, 290), Flight(2, 2, 285)}},
        {"S", {Flight(1, 1, 300), Flight(2, 1, 280), Flight(1, 2, 290), Flight(2, 2, 285)}},
        {"T", {Flight(1, 1, 210), Flight(2, 1, 240), Flight(1, 2, 195), Flight(2, 2, 262)}},
    };
    struct Case {
        const char* what;
        // A copy for each case; its id also picks the flights and goes on the roster.
        ClassRule rule;
        std::vector<Penalty> penalties;
        // The standings expected, written as Sheet writes them.
        const char* sheet;
    };
    // In a target class the score is a distance and the lowest wins, so a penalty adds and a bonus
    // takes off. There 5 % is reckoned on the target: 200 x 0.05 = 10, and 17 + 10 = 27. A zeroed
    // flight counts as its full target height, 5 + 250 = 255. In the sum class half of 290 is 145,
    // and 145 + 285 + 3.5 = 433.5. In the best class 1000 points off 290 stop at 0, while 5 off
    // 285 leave 280, which counts.
    for (const Case& c : {
             Case{"best, none", best, {}, "1:1:300 2:2:290 "},
             Case{"best: 1's best flight zeroed, its second one counts",
                  best,
                  {OnFlight(1, 1, PenaltyKind::Zero, 0)},
                  "2:1:290 1:2:280 "},
             Case{"best: 25 m off 1's 300 leave 275, so its 280 counts",
                  best,
                  {OnFlight(1, 1, PenaltyKind::Metres, 25)},
                  "2:1:290 1:2:280 "},
             Case{"best: 10 % off 1's 300 leaves 270, so its 280 counts",
                  best,
                  {OnFlight(1, 1, PenaltyKind::Percent, 10)},
                  "2:1:290 1:2:280 "},
             Case{"best: points off a flight never below 0",
                  best,
                  {OnFlight(1, 2, PenaltyKind::Points, 1000), OnFlight(2, 2, PenaltyKind::Points, 5)},
                  "1:1:300 2:2:280 "},
             Case{"best: 25 points off 1's total",
                  best,
                  {OnCompetitor(1, PenaltyKind::Points, 25)},
                  "2:1:290 1:2:275 "},
             Case{"best: 20 points of bonus on 2's total",
                  best,
                  {OnCompetitor(2, PenaltyKind::Bonus, 20)},
                  "2:1:310 1:2:300 "},
             Case{"sum: 10 points off 1's second flight",
                  sum,
                  {OnFlight(2, 1, PenaltyKind::Points, 10)},
                  "2:1:575 1:2:570 "},
             Case{"sum: 1's first flight zeroed counts 0",
                  sum,
                  {OnFlight(1, 1, PenaltyKind::Zero, 0)},
                  "2:1:575 1:2:280 "},
             Case{"sum: 50 % off 2's 290 and a bonus of 3.5",
                  sum,
                  {OnFlight(1, 2, PenaltyKind::Percent, 50), OnCompetitor(2, PenaltyKind::Bonus, 3.5)},
                  "1:1:580 2:2:433.5 "},
             Case{"target, none", target, {}, "2:1:17 1:2:20 "},
             Case{"target: 5 % on 2's first flight adds 5 % of its 200 m target",
                  target,
                  {OnFlight(1, 2, PenaltyKind::Percent, 5)},
                  "1:1:20 2:2:27 "},
             Case{"target: 4 m on 1's second flight add to its distance",
                  target,
                  {OnFlight(2, 1, PenaltyKind::Metres, 4)},
                  "2:1:17 1:2:24 "},
             Case{"target: 2's second flight zeroed is 250 m off its target",
                  target,
                  {OnFlight(2, 2, PenaltyKind::Zero, 0)},
                  "1:1:20 2:2:255 "},
             Case{"target: 5 points on 2's total add; a bonus of 10 takes off 1's",
                  target,
                  {OnCompetitor(2, PenaltyKind::Points, 5), OnCompetitor(1, PenaltyKind::Bonus, 10)},
                  "1:1:10 2:2:22 "},
         }) {
        ContestSetup setup;
        // One class and both competitors entered in it, hence the single ranking expected below.
        setup.rules.classes = {c.rule};
        setup.roster.entries = {{1, "Adam", "", "", c.rule.id, "", std::nullopt},
                                {2, "Borys", "", "", c.rule.id, "", std::nullopt}};
        setup.penalties.entries = c.penalties;
        // A copy, because ApplyContestSetup changes the rows and the next case needs the flights
        // as flown.
        std::vector<Row> rows = flights.at(c.rule.id);
        // Must come before the ranking: the flight penalties take effect on the rows here.
        ApplyContestSetup(rows, setup);
        const auto rankings = RankClasses(rows, setup);
        ASSERT_EQ(rankings.size(), 1u) << c.what;
        EXPECT_EQ(Sheet(rankings[0]), c.sheet) << c.what;
    }
}

TEST(Penalties, TheyAreShownOnTheRowAndTheStanding) {
    ContestSetup setup;
    setup.penalties.entries = {OnFlight(1, 1, PenaltyKind::Metres, 15),
                               OnCompetitor(1, PenaltyKind::Bonus, 5)};
    std::vector<Row> rows = {Flight(1, 1, 300)};
    ApplyContestSetup(rows, setup);
    // 300 less 15. The bonus is not in this value, since it belongs to the competitor's total.
    EXPECT_EQ(rows[0].value, 285.0);
    EXPECT_EQ(rows[0].penalties, (std::vector<PenaltyMark>{{"metres", 15, "lądowanie poza polem", 1}}));
    // The setup has no classes of its own; the bonus alone is enough to have the results ranked by
    // class.
    ASSERT_TRUE(RanksByClass(setup)) << "a bonus is scored by the class rule";
    const auto rankings = RankClasses(rows, setup);
    ASSERT_EQ(rankings.size(), 1u);
    // The flight's 285 and the bonus of 5.
    EXPECT_EQ(rankings[0].places.at(0).score, 290.0);
    // The standing gathers both marks, the flight's first with its round, then the competitor's,
    // which has no round.
    EXPECT_EQ(rankings[0].places.at(0).penalties,
              (std::vector<PenaltyMark>{{"metres", 15, "lądowanie poza polem", 1},
                                        {"bonus", 5, "static", std::nullopt}}));
}

// The fixture for penalties on disc: a newly created contest in a temporary folder, removed after
// each test.
class PenaltiesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so that two tests do not work in the same folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("altimetr-penalties-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left its folder behind, and an old penalties.json
        // would upset the counts.
        std::filesystem::remove_all(dir_);
        // A fatal failure here keeps the test body from running on a folder that is no contest.
        ASSERT_EQ(CreateContest(dir_.string(), "Puchar"), CreateOutcome::Created);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Folder() const { return dir_.string(); }
    std::filesystem::path dir_;
};

TEST_F(PenaltiesFile, AddedAndWithdrawnWithTheirReasons) {
    Penalty zero = OnFlight(1, 1, PenaltyKind::Zero, 0);
    // The time is part of the comparison with what is read back, so it has to survive the trip
    // through the file unchanged.
    zero.enteredAt = ReadTimeNow();
    Penalty bonus = OnCompetitor(1, PenaltyKind::Bonus, 12.5);
    bonus.enteredAt = zero.enteredAt;
    ASSERT_EQ(AddPenalty(Folder(), zero), PenaltyOutcome::Added);
    ASSERT_EQ(AddPenalty(Folder(), bonus), PenaltyOutcome::Added);
    Penalties read = ReadPenalties(Folder());
    ASSERT_TRUE(read.Whole()) << NameOf(read.problem);
    // Read back in the order they were added and equal in all compared fields, the amount of 12.5
    // included.
    EXPECT_EQ(read.entries, (std::vector<Penalty>{zero, bonus}));
    // A flight's penalties are withdrawn by file name, with 0 for the competitor. The flag is
    // false for penalties and true for bonuses.
    EXPECT_EQ(RemovePenalties(Folder(), zero.file, 0, false, "pomyłka", zero.enteredAt),
              PenaltyOutcome::Removed);
    // Competitor 1 has a bonus but no penalty, and with the flag false the bonus is neither found
    // nor removed.
    EXPECT_EQ(RemovePenalties(Folder(), "", 1, false, "pomyłka", zero.enteredAt), PenaltyOutcome::NotFound)
        << "the competitor's bonus is no penalty";
    read = ReadPenalties(Folder());
    EXPECT_EQ(read.entries, (std::vector<Penalty>{bonus}));
    // Withdrawing moves the penalty to a second list, whole and with the reason for taking it
    // back, so the file still tells that it was once given.
    ASSERT_EQ(read.withdrawn.size(), 1u);
    EXPECT_EQ(read.withdrawn[0].reason, "pomyłka");
    EXPECT_EQ(read.withdrawn[0].penalty, zero);
    // Kinds and amounts that do not go together are refused before anything is written.
    for (const Penalty& bad :
         {OnFlight(1, 1, PenaltyKind::Percent, 101), OnFlight(1, 1, PenaltyKind::Metres, -1),
          OnFlight(1, 1, PenaltyKind::Points, 1e9), OnFlight(1, 1, PenaltyKind::Zero, 3),
          OnFlight(1, 1, PenaltyKind::Bonus, 3), OnCompetitor(1, PenaltyKind::Percent, 3)})
        EXPECT_EQ(AddPenalty(Folder(), bad), PenaltyOutcome::BadValue);
}

// Each penalty given or withdrawn is an entry of the contest's journal, so that a penalties.json changed by
// hand afterwards is found by the check.
TEST_F(PenaltiesFile, EachChangeIsInTheJournalAndAHandEditIsFound) {
    Penalty late = OnFlight(1, 1, PenaltyKind::Points, 10);
    late.enteredAt = ReadTimeNow();
    ASSERT_EQ(AddPenalty(Folder(), late), PenaltyOutcome::Added);
    ASSERT_EQ(RemovePenalties(Folder(), late.file, 0, false, "pomyłka", late.enteredAt),
              PenaltyOutcome::Removed);
    const JournalReading journal = ReadJournal(Folder());
    std::vector<std::string> kinds;
    // Lines without a readable entry are passed over.
    for (const JournalLine& line : journal.lines)
        if (line.entry) kinds.push_back(line.entry->at("kind").get<std::string>());
    // At least two, not exactly two, because entries from before the penalties may come first. It
    // also guards the step back by two from the end below.
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(kinds.end() - 2, kinds.end()),
              (std::vector<std::string>{"penalty", "penalty"}));
    // The last entry is the withdrawal, and the reason it carries is that of the withdrawal, not
    // the one the penalty was given for.
    EXPECT_EQ(journal.lines.back().entry->at("reason"), "pomyłka");
    // No findings before the edit, so the one found afterwards comes from the edit.
    EXPECT_TRUE(CheckContestJournal(Folder(), Language::English).findings.empty());

    // One space after the end leaves the JSON valid and its meaning unchanged; the check still
    // finds it because the file's bytes are what it compares.
    std::ofstream(dir_ / kPenaltiesFileName, std::ios::app) << " ";
    const JournalCheck check = CheckContestJournal(Folder(), Language::English);
    ASSERT_EQ(check.findings.size(), 1u);
    EXPECT_EQ(check.findings[0].subject, kPenaltiesFileName);
}

// The history tells each penalty and bonus, given and withdrawn, in words: what, on whom and why.
TEST_F(PenaltiesFile, TheHistoryTellsEachPenaltyAndBonusInWords) {
    Penalty metres = OnFlight(1, 1, PenaltyKind::Metres, 15);
    Penalty bonus = OnCompetitor(7, PenaltyKind::Bonus, 40);
    metres.enteredAt = bonus.enteredAt = ReadTimeNow();
    ASSERT_EQ(AddPenalty(Folder(), metres), PenaltyOutcome::Added);
    ASSERT_EQ(AddPenalty(Folder(), bonus), PenaltyOutcome::Added);
    // The flight's penalty is withdrawn by its file, the bonus below by its competitor and the
    // flag true, so both ways reach the journal.
    ASSERT_EQ(RemovePenalties(Folder(), metres.file, 0, false, "pomyłka", ReadTimeNow()),
              PenaltyOutcome::Removed);
    ASSERT_EQ(RemovePenalties(Folder(), "", 7, true, "protest", ReadTimeNow()), PenaltyOutcome::Removed);
    EXPECT_TRUE(CheckContestJournal(Folder(), Language::English).findings.empty());
    struct Case {
        // Given in the order competitor, round, file; the cases set either the file or the
        // competitor.
        HistoryFilter filter;
        Language language;
        std::vector<std::string> words; // what each entry found says, after its time, desk and operator
    };
    // Each filter must find two of the four entries, the giving and the withdrawal, in that order.
    // The penalty on the flight is asked for in Polish and the bonus in English, so both languages
    // and both kinds are covered.
    for (const Case& c : {Case{{std::nullopt, std::nullopt, metres.file},
                               Language::Polish,
                               {"kara lotu R1_Z001.alt: metres 15.0; powód: lądowanie poza polem",
                                "cofnięto kary lotu R1_Z001.alt; powód: pomyłka"}},
                          Case{{7u, std::nullopt, std::nullopt},
                               Language::English,
                               {"bonus on competitor 7: bonus 40.0; reason: static",
                                "bonuses withdrawn on competitor 7; reason: protest"}}}) {
        std::vector<std::string> words;
        for (const Json& entry : JournalHistory(Folder(), c.filter)) {
            const std::string said = EntryInWords(entry, c.language);
            // Cuts off the time, desk and operator, which differ from run to run: the text wanted
            // starts after the first colon that has a space behind it.
            words.push_back(said.substr(said.find(": ") + 2));
        }
        EXPECT_EQ(words, c.words);
    }
}

// A hand-edited penalties.json is named with its fault, counts nothing and is never written over.
TEST_F(PenaltiesFile, AFileThatCannotBeReadWholeIsLeftAsItIs) {
    // Leaves the list open, so that each case can add its entries and close it.
    const std::string head = R"({"format": "altimetr-penalties", "version": 1, "penalties": [)";
    // A valid entry to stand before a faulty one: the fault must then be reported for entry 2,
    // which shows that entries are counted from 1.
    const std::string good =
        R"({"competitor": 1, "kind": "points", "amount": 5, "reason": "x", "entered_at": "20260601-100000"})";
    struct Case {
        std::string text;
        // The start of the message, with file, entry and field. For text that is not JSON just the
        // file name is fixed, as the rest is the parser's wording.
        const char* says;
    };
    for (const Case& c : {
             Case{head + good + R"(, {"competitor": 1, "kind": "fine", "amount": 5, "reason": "x",
                  "entered_at": "20260601-100000"}]})",
                  "penalties.json: entry 2 (kind)"},
             Case{head + R"({"competitor": 1, "kind": "points", "amount": -5, "reason": "x",
                  "entered_at": "20260601-100000"}]})",
                  "penalties.json: entry 1 (amount)"},
             Case{head + R"({"file": "R1_Z001.alt", "kind": "percent", "amount": 1e300, "reason": "x",
                  "entered_at": "20260601-100000"}]})",
                  "penalties.json: entry 1 (amount)"},
             Case{head +
                      R"({"kind": "points", "amount": 5, "reason": "x", "entered_at": "20260601-100000"}]})",
                  "penalties.json: entry 1 (competitor)"},
             Case{R"({"format": "other", "penalties": []})",
                  "penalties.json: not a penalties file of Altimetr"},
             Case{"{", "penalties.json: "},
         }) {
        // Truncates, so nothing of the case before is left behind the new text.
        std::ofstream(dir_ / kPenaltiesFileName, std::ios::trunc) << c.text;
        const Penalties read = ReadPenalties(Folder());
        const std::string said = commands::PenaltiesProblemText(read, Language::English);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // The first case has a valid entry ahead of the faulty one, and that one must not count
        // either.
        EXPECT_TRUE(read.entries.empty()) << "half a file ranks as wrongly as none: " << c.text;
        // A bonus that is valid in itself, so the refusal below can come from the damaged file
        // alone.
        Penalty bonus = OnCompetitor(1, PenaltyKind::Bonus, 1);
        bonus.enteredAt = ReadTimeNow();
        EXPECT_EQ(AddPenalty(Folder(), bonus), PenaltyOutcome::Damaged);
        std::ifstream file(dir_ / kPenaltiesFileName);
        // Byte for byte the same as before: the hand-edited text is still there for whoever has to
        // mend it.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), c.text);
        // Reading the whole setup has to pass the same fault on; it is looked for in the last of
        // the problem texts.
        EXPECT_NE(
            commands::SetupProblemTexts(ReadContestSetup(Folder()), Language::English).back().find(c.says),
            std::string::npos);
    }
}

} // namespace
} // namespace alt::contest
