// A flight into the contest folder: its bytes exactly, its name by the rules, never over another file
// and never twice; the judge's void mark in the sidecar, which two writers at once never corrupt.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "contest/add_flight.h"
#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "contest/void_flight.h"
#include "contest_fixture.h"
#include "files/flight_sidecar.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using test::ContestFolderTest;
using test::ProfileImage;
using test::ReadBytes;

// Every flight here is read at this same moment, which the file names carry as 20260503-142205, so
// two adds with equal round, numbers and time compete for one name.
const ReadTime kAt{2026, 5, 3, 14, 22, 5};

TEST_F(ContestFolderTest, AddedFlightIsTheImageByteForByteWithItsRound) {
    const std::vector<uint8_t> image = ProfileImage("default");
    // Round 3, competitor 7 and serial 2345 become R3, Z007 and S2345: the competitor is padded to
    // three digits, the round is not.
    const AddedFlight added = AddFlight(Folder(), 3, image, 7, 2345, kAt);
    ASSERT_EQ(added.outcome, AddOutcome::Added);
    EXPECT_EQ(added.file, "R3_Z007_S2345_20260503-142205.alt");
    EXPECT_EQ(added.path, (dir_ / added.file).string());
    EXPECT_TRUE(added.sidecarWritten);
    EXPECT_EQ(ReadBytes(added.path), image);
    // The image goes in with the path because a sidecar belongs to particular bytes, so a result
    // here also shows that it was written for this flight.
    const auto sidecar = files::ReadSidecarFor(added.path, image);
    ASSERT_TRUE(sidecar);
    EXPECT_EQ(sidecar->round, 3);
    EXPECT_FALSE(sidecar->voided);
    EXPECT_EQ(Names(), (std::vector<std::string>{added.file, added.file + ".json", kJournalFileName}));
}

TEST_F(ContestFolderTest, TheSameImageIsNotAddedTwice) {
    const std::vector<uint8_t> image = ProfileImage("default");
    const AddedFlight first = AddFlight(Folder(), 1, image, 101, 2345, kAt);
    ASSERT_EQ(first.outcome, AddOutcome::Added);
    // The listing holds the sidecar and the journal as well, so comparing it later shows that a
    // repeated add creates no file of any kind.
    const auto before = Names();
    // Read again later, into another round: still the same flight.
    const AddedFlight again = AddFlight(Folder(), 2, image, 101, 2345, {2026, 5, 3, 15, 0, 0});
    EXPECT_EQ(again.outcome, AddOutcome::AlreadyThere);
    EXPECT_EQ(again.file, first.file);
    EXPECT_EQ(Names(), before);
    // A hand-copied file holds it too.
    fs::remove(dir_ / first.file);
    // Only the bytes tie this file to the flight: its name carries no round, number or time, yet
    // the add must find it and report its name.
    Write("copy.alt", image);
    EXPECT_EQ(AddFlight(Folder(), 1, image, 101, 2345, kAt).file, "copy.alt");
    // One byte apart is another flight.
    std::vector<uint8_t> other = image;
    // Flipping the lowest bit of the last byte keeps the length, so neither the size nor the start
    // of the file can tell the two flights apart.
    other.back() ^= 1;
    EXPECT_EQ(AddFlight(Folder(), 1, other, 101, 2345, kAt).outcome, AddOutcome::Added);
}

TEST_F(ContestFolderTest, ATakenNameGetsACopyNumberAndNothingIsReplaced) {
    // The three profiles must give different images; equal ones would end as AlreadyThere and
    // never reach the copy numbers.
    const std::vector<uint8_t> a = ProfileImage("default"), b = ProfileImage("spikes"),
                               c = ProfileImage("noisy");
    // A foreign file already has the first name.
    const std::vector<uint8_t> foreign{'k', 'e', 'e', 'p'};
    // This is exactly the name that round 1, competitor 101, serial 2345 and kAt produce, so the
    // first add already finds it taken.
    Write("R1_Z101_S2345_20260503-142205.alt", foreign);
    const AddedFlight first = AddFlight(Folder(), 1, a, 101, 2345, kAt);
    const AddedFlight second = AddFlight(Folder(), 1, b, 101, 2345, kAt);
    const AddedFlight third = AddFlight(Folder(), 1, c, 101, 2345, kAt);
    // The unnumbered name counts as the first copy, so numbering starts at 2 and each later add
    // takes the next free number: 2, 3, 4.
    EXPECT_EQ(first.file, "R1_Z101_S2345_20260503-142205-2.alt");
    EXPECT_EQ(second.file, "R1_Z101_S2345_20260503-142205-3.alt");
    EXPECT_EQ(third.file, "R1_Z101_S2345_20260503-142205-4.alt");
    EXPECT_EQ(ReadBytes(dir_ / "R1_Z101_S2345_20260503-142205.alt"), foreign);
    EXPECT_EQ(ReadBytes(first.path), a);
    EXPECT_EQ(ReadBytes(third.path), c);
}

TEST_F(ContestFolderTest, ARefusedAddWritesNothing) {
    const std::vector<uint8_t> image = ProfileImage("default");
    for (const int round : {0, 100, -1})
        EXPECT_EQ(AddFlight(Folder(), round, image, 1, 2, kAt).outcome, AddOutcome::BadRound) << round;
    EXPECT_EQ(AddFlight((dir_ / "missing").string(), 1, image, 1, 2, kAt).outcome, AddOutcome::NotAFolder);
    // Not even the journal appears, unlike an add that fails later, at the sidecar, which does
    // leave one.
    EXPECT_TRUE(Names().empty());
}

TEST_F(ContestFolderTest, AFlightWhoseSidecarCannotBeWrittenIsNotAdded) {
    const std::vector<uint8_t> image = ProfileImage("default");
    const std::string sidecar = "R1_Z101_S2345_20260503-142205.alt.json";
    // Each blocker puts something other than a regular file at the sidecar's path. The FIFO
    // matters because a plain open for writing would wait for a reader, and the test would hang
    // instead of failing.
    const std::function<void(const fs::path&)> blockers[] = {
        [](const fs::path& p) { fs::create_directory(p); },
        [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
    };
    for (const auto& block : blockers) {
        // Clears the previous blocker, whether directory or FIFO; the journal of the first pass
        // stays for the second.
        fs::remove_all(dir_ / sidecar);
        block(dir_ / sidecar);
        const AddedFlight added = AddFlight(Folder(), 1, image, 101, 2345, kAt);
        EXPECT_EQ(added.outcome, AddOutcome::CannotWrite);
        // The path reported is the one that could not be written, the sidecar's, not the flight's.
        EXPECT_EQ(added.path, (dir_ / sidecar).string());
        // No .alt file may remain: a flight without its sidecar would have lost its round.
        EXPECT_EQ(Names(), (std::vector<std::string>{sidecar, kJournalFileName}));
    }
}

// Four programs adding the same flight at the same moment, again and again: it is saved once.
TEST_F(ContestFolderTest, FourProgramsAddingOneFlightSaveItOnce) {
    const std::vector<uint8_t> image = ProfileImage("default");
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Each attempt gets its own folder, since a flight saved by an earlier one would turn all
        // four outcomes into AlreadyThere.
        const fs::path folder = dir_ / std::to_string(attempt);
        fs::create_directory(folder);
        // The pipe is the starting signal. Nothing is ever written to it: a read returns only once
        // every copy of the write end is closed, so each child closes its own and the parent
        // closes the last after all four forks.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int k = 0; k < 4; ++k) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(start[1]);
                char go = 0;
                (void)::read(start[0], &go, 1); // returns when the parent closes its end
                // The outcome travels back as an exit code: 10 added, 11 already there, 12
                // anything else. Leaving by _exit keeps the child from going on with the loop and
                // from running the fixture's TearDown on the shared folder.
                const AddOutcome outcome = AddFlight(folder.string(), 1, image, 101, 2345, kAt).outcome;
                ::_exit(outcome == AddOutcome::Added ? 10 : outcome == AddOutcome::AlreadyThere ? 11 : 12);
            }
            children.push_back(pid);
        }
        ::close(start[0]);
        ::close(start[1]);
        // A child that did not exit normally counts as -1, which matches none of the expected
        // codes.
        std::vector<int> exits;
        for (const pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            exits.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        // Which child wins is left to chance, so the codes are sorted before comparing: one 10,
        // then three 11s.
        std::sort(exits.begin(), exits.end());
        EXPECT_EQ(exits, (std::vector<int>{10, 11, 11, 11})) << attempt;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
            ++files;
        EXPECT_EQ(files, 3u) << "the flight, its sidecar and the journal, attempt " << attempt;
    }
}

TEST_F(ContestFolderTest, VoidIsKeptInTheSidecarWithWhatElseItHolds) {
    const std::vector<uint8_t> image = ProfileImage("default");
    const AddedFlight added = AddFlight(Folder(), 2, image, 101, 2345, kAt);
    // Another window stored the flight's temperature meanwhile.
    auto sidecar = files::ReadSidecarFor(added.path, image);
    // Starts from the sidecar just read, so the round stored by the add survives this write.
    sidecar->temperature = 18;
    ASSERT_TRUE(files::WriteSidecarFor(added.path, image, *sidecar));

    // The comma and the quotation marks check that the reason comes back unchanged from the JSON
    // file.
    ASSERT_EQ(SetFlightVoid(added.path, true, "start poza polem, \"falstart\""), VoidOutcome::Done);
    sidecar = files::ReadSidecarFor(added.path, image);
    ASSERT_TRUE(sidecar);
    EXPECT_TRUE(sidecar->voided);
    EXPECT_EQ(sidecar->voidReason, "start poza polem, \"falstart\"");
    EXPECT_EQ(sidecar->temperature, 18);
    EXPECT_EQ(sidecar->round, 2);
    EXPECT_EQ(ReadBytes(added.path), image);

    // Lifting the mark clears the old reason and drops the one passed in; the temperature must
    // outlive both changes.
    ASSERT_EQ(SetFlightVoid(added.path, false, "ignored"), VoidOutcome::Done);
    sidecar = files::ReadSidecarFor(added.path, image);
    EXPECT_FALSE(sidecar->voided);
    EXPECT_EQ(sidecar->voidReason, "");
    EXPECT_EQ(sidecar->temperature, 18);

    EXPECT_EQ(SetFlightVoid((dir_ / "missing.alt").string(), true, "x"), VoidOutcome::CannotRead);
}

// Two windows on one contest: one marks a flight void again and again while the other stores its
// temperature; a reader in between always finds a whole sidecar of this flight.
TEST_F(ContestFolderTest, TwoWritersNeverLeaveABrokenSidecar) {
    const std::vector<uint8_t> image = ProfileImage("default");
    const AddedFlight added = AddFlight(Folder(), 1, image, 101, 2345, kAt);
    // Three threads share these two. Failures are only counted while they run and are checked
    // once, after the joins.
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (!done) {
            if (!files::ReadSidecarFor(added.path, image)) ++broken;
        }
    });
    std::thread temperatures([&] {
        for (int i = 0; i < 100; ++i) {
            // If a read fails, default values stand in so that the loop goes on. Which writer's
            // values win in the end is not checked, only that every write succeeds and every read
            // by the reader finds a whole sidecar.
            files::FlightSidecar values =
                files::ReadSidecarFor(added.path, image).value_or(files::FlightSidecar{});
            values.temperature = i % 40;
            if (!files::WriteSidecarFor(added.path, image, values)) ++broken;
        }
    });
    // Even steps set the mark and odd ones lift it, so the sidecar keeps changing in content and
    // length.
    for (int i = 0; i < 100; ++i)
        if (SetFlightVoid(added.path, i % 2 == 0, "powód " + std::to_string(i)) != VoidOutcome::Done)
            ++broken;
    // The order matters: the reader must keep reading until both writers have finished, so it is
    // told to stop only after this join.
    temperatures.join();
    done = true;
    reader.join();
    EXPECT_EQ(broken, 0);
    ASSERT_TRUE(files::ReadSidecarFor(added.path, image));
    // No temporary file is left beside it.
    EXPECT_EQ(Names(), (std::vector<std::string>{added.file, added.file + ".json", kJournalFileName}));
}

} // namespace
} // namespace alt::contest
