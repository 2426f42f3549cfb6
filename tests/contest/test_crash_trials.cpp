// A program killed at each write of adding a flight, one trial per write: no trial leaves a flight that
// counts although the read said otherwise, the next change removes what the killed program left (its
// temporary files, the folder's lock file), and reading the flight again mends the folder. The kill comes
// from the writes' own calls (exit without any cleanup at the N-th), so every trial is the same each run.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>

#include "commands/contest_commands.h"
#include "contest/add_flight.h"
#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/manual_results.h"
#include "contest_fixture.h"
#include "files/flight_sidecar.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using test::ContestFolderTest;
using test::ProfileImage;

constexpr int kKilled = 99;
// Set in the child before it adds: the write call at which it dies, and how many it has made.
int stopAt = 0;
int made = 0;

void CountAndMaybeDie() {
    if (++made == stopAt) ::_exit(kKilled); // as kill -9: no destructor, no handler runs
}
std::ptrdiff_t KillableWrite(int fd, const void* data, std::size_t size) {
    CountAndMaybeDie();
    return ::write(fd, data, size);
}
int KillableSync(int fd) {
    CountAndMaybeDie();
    return ::fsync(fd);
}
int KillableRename(const char* from, const char* to) {
    CountAndMaybeDie();
    return ::rename(from, to);
}
const platform::WriteCalls kKillable{KillableWrite, KillableSync, KillableRename};

const ReadTime kAt{2026, 6, 1, 12, 0, 0};

// Files left by a killed program are some seconds old by the time a judge makes the next change.
void AgeEverything(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        fs::last_write_time(entry.path(), fs::last_write_time(entry.path()) - std::chrono::seconds(30));
}

TEST_F(ContestFolderTest, AFlightKilledAtEachWriteNeverCountsAndIsMendedByTheNextRead) {
    const std::vector<uint8_t> image = ProfileImage("default");
    // The read said: no new measurement, this is the previous flight ("old"): it must not count.
    files::FlightSidecar reading;
    reading.mark = files::FlightMark::Old;
    bool completed = false;
    for (int step = 1; step <= 30 && !completed; ++step) {
        const fs::path folder = dir_ / ("trial-" + std::to_string(step));
        fs::create_directory(folder);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            stopAt = step;
            const AddedFlight added = AddFlight(folder.string(), 2, image, 7, 2345, kAt, reading, kKillable);
            ::_exit(added.outcome == AddOutcome::Added ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << step;
        const bool killed = WEXITSTATUS(status) == kKilled;
        completed = !killed;
        if (!killed) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << step;
        }

        // Whatever the kill left, nothing counts: the read's "old" is there, or no flight is.
        for (const Row& row : commands::ReadContestFolder(folder.string()).rows) {
            EXPECT_FALSE(row.Counts()) << "killed at write " << step << ": " << row.file;
            EXPECT_EQ(row.status, RowStatus::Old) << "killed at write " << step << ": " << row.file;
        }
        if (killed) {
            EXPECT_TRUE(fs::exists(folder / kLockFileName)) << step;
            // A kill at any moment leaves at most the one unfinished change for verify to name.
            const JournalCheck check = CheckContestJournal(folder.string(), Language::English);
            EXPECT_LE(check.findings.size(), 1u) << step;
        }

        // The next change removes what the killed program left, and the read again mends the folder.
        AgeEverything(folder);
        const AddedFlight again = AddFlight(folder.string(), 2, image, 7, 2345, kAt, reading);
        EXPECT_TRUE(again.outcome == AddOutcome::Added || again.outcome == AddOutcome::AlreadyThere) << step;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != kCacheFileName) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"R2_Z007_S2345_20260601-120000.alt",
                                            "R2_Z007_S2345_20260601-120000.alt.json", kJournalFileName}))
            << "after the kill at write " << step;
        // The journal tells what the folder holds once the read is done again.
        EXPECT_TRUE(CheckContestJournal(folder.string(), Language::English).findings.empty()) << step;
        const auto rows = commands::ReadContestFolder(folder.string()).rows;
        ASSERT_EQ(rows.size(), 1u) << step;
        EXPECT_EQ(rows[0].status, RowStatus::Old) << step;
    }
    EXPECT_TRUE(completed) << "the add never finished within the trials";
}

// A flight an older program left without its sidecar gets the read's when the same bytes are read again.
TEST_F(ContestFolderTest, ReadingAgainGivesAFlightWithoutSidecarTheRead) {
    const std::vector<uint8_t> image = ProfileImage("default");
    Write("R2_Z007_S2345_20260601-120000.alt", image);
    files::FlightSidecar reading;
    reading.mark = files::FlightMark::Old;
    const AddedFlight added = AddFlight(Folder(), 2, image, 7, 2345, {2026, 6, 1, 12, 5, 0}, reading);
    EXPECT_EQ(added.outcome, AddOutcome::AlreadyThere);
    EXPECT_TRUE(added.sidecarWritten);
    const auto rows = commands::ReadContestFolder(Folder()).rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, RowStatus::Old);
    EXPECT_FALSE(rows[0].Counts());
}

// Leftovers of ours are removed by any change; a live writer's file, a fresh one and strangers' stay.
TEST_F(ContestFolderTest, TheNextChangeRemovesOnlyLeftoversNobodyHolds) {
    const std::string flight = Write("R1_Z007_S2345_20260601-120000.alt", ProfileImage("default"));
    for (const char* name : {"manual-results.json.Ab3dE9", "contest.json.x1Y2z3",
                             "R1_Z007_S2345_20260601-120000.alt.json.QQQ111",
                             "R5_Z001_S1_20260601-120000.alt.a1b2c3", "photo.jpg.AAAAAA", "held.alt.ZZZZZZ"})
        Write(name, {'x'});
    AgeEverything(dir_);
    Write("roster.csv.fresh1", {'x'}); // just made: perhaps a writer that has not locked it yet
    const int held = ::open((dir_ / "held.alt.ZZZZZZ").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0); // a live writer's
    ASSERT_EQ(AddManualResult(Folder(), {9, 1, 10.0, "jury", kAt}), ManualOutcome::Added);
    ::close(held);
    EXPECT_EQ(Names(), (std::vector<std::string>{"R1_Z007_S2345_20260601-120000.alt", "held.alt.ZZZZZZ",
                                                 "journal.jsonl", "manual-results.json", "photo.jpg.AAAAAA",
                                                 "roster.csv.fresh1"}));
    (void)flight;
}

} // namespace
} // namespace alt::contest
