// Four programs changing one folder at once append their entries in turn: none lost, none interleaved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/manual_results.h"
#include "contest_fixture.h"

namespace alt::contest {
namespace {

using test::ContestFolderTest;

// Forks four processes that add 25 manual results each to the same folder, waits for them all,
// then expects an unbroken chain of 100 entries, 25 from each desk, and the same 100 results in
// the results file.
TEST_F(ContestFolderTest, FourWritersAppendTheirEntriesInTurn) {
    constexpr int kWriters = 4, kEach = 25;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Set after the fork, so it holds in this child alone and marks its entries for the
            // count below.
            SetJournalActor({"desk " + std::to_string(writer), "operator"});
            int failures = 0;
            for (int i = 0; i < kEach; ++i) {
                // The ranges do not meet, writer 2 entering competitors 201 to 225, so no addition
                // can be refused as a duplicate.
                const uint32_t competitor = static_cast<uint32_t>(writer * 100 + i + 1);
                // The count becomes the exit status; _exit keeps the child from running on into
                // the parent's test and its teardown.
                failures +=
                    AddManualResult(Folder(), {competitor, 1, 100.0 + i, "jury", {2026, 6, 1, 12, 0, 0}}) !=
                    ManualOutcome::Added;
            }
            ::_exit(failures);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const JournalReading reading = ReadJournal(Folder());
    EXPECT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.lines.size(), static_cast<std::size_t>(kWriters * kEach));
    std::vector<int> perDesk(kWriters, 0);
    for (const JournalLine& line : reading.lines) {
        ASSERT_TRUE(line.entry) << line.line;
        // The number follows the five characters of "desk ", so "desk 3" counts for writer 3.
        ++perDesk[std::stoi(line.entry->at("desk").get<std::string>().substr(5))];
    }
    EXPECT_EQ(perDesk, std::vector<int>(kWriters, kEach));
    EXPECT_EQ(ReadManualResults(Folder()).results.size(), static_cast<std::size_t>(kWriters * kEach));
    EXPECT_TRUE(CheckContestJournal(Folder(), Language::English).findings.empty());
}

} // namespace
} // namespace alt::contest
