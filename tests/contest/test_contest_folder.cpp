// A contest folder read as a table: every *.alt file is a row, a broken one with its problem; the
// figures come from the cache when its digest and program version match; a folder that cannot be
// written is read-only; the watch hears the progress and may stop the work.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "commands/contest_commands.h"
#include "commands/contest_standings.h"
#include "contest/add_flight.h"
#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/contest_table.h"
#include "contest/file_digests.h"
#include "contest/folder_fingerprint.h"
#include "contest/results_cache.h"
#include "contest/void_flight.h"
#include "contest_fixture.h"
#include "core/language.h"
#include "core/sha256.h"
#include "files/flight_sidecar.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using test::ContestFolderTest;
using test::ProfileImage;
using test::ReadAll;

// Figures made from the first byte, counting the calls: for the cache and the watch.
struct CountingReader {
    // Shared through a pointer so that copies of the reader add to one count, and so that the
    // const call operator can still raise it. Being atomic, it also stays correct when calls come
    // from several threads.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    FlightFigures operator()(std::span<const uint8_t> image,
                             const files::FlightSidecar* sidecar = nullptr) const {
        ++*calls;
        // The figures can be worked out by hand: first byte 2 gives competitor 2 and a raw maximum
        // of 20, and a sidecar temperature of 5 would make it 25.
        FlightFigures f;
        f.competitor = image.empty() ? 0 : image[0];
        // A sidecar's temperature moves the figures, as it does a real flight's.
        f.rawMaxM = 10.0 * f.competitor + (sidecar ? sidecar->temperature.value_or(0) : 0);
        return f;
    }
};

// The pointer leads into the given vector and holds only as long as that vector is unchanged. Null
// means that the folder's table has no such row.
const Row* FindRow(const std::vector<Row>& rows, const std::string& file) {
    for (const Row& r : rows)
        if (r.file == file) return &r;
    return nullptr;
}

TEST_F(ContestFolderTest, BrokenFilesAreListedWithTheirProblem) {
    const std::vector<uint8_t> flight = ProfileImage("default");
    Write("R1_Z101_S2345_20260503-100000.alt", flight);
    Write("empty.alt", {});
    Write("junk.alt", std::vector<uint8_t>(3000, 0xAB));
    Write("text.ALT", {'h', 'e', 'l', 'l', 'o', '\n'});
    Write("truncated.alt", std::vector<uint8_t>(flight.begin(), flight.begin() + 20));
    fs::create_directory(dir_ / "folder.alt");
#ifndef _WIN32 // Wine makes no symbolic links
    fs::create_symlink(dir_ / "gone", dir_ / "dangling.alt");
#endif
    Write("notes.txt", {'x'}); // not a flight file: not listed
    if (!IsRoot()) fs::permissions(Write("locked.alt", flight), fs::perms::none);

    const ContestTable table = commands::ReadContestFolder(Folder());
    ASSERT_EQ(table.problem, FolderProblem::None);
    struct Expected {
        const char* file;
        RowProblem problem;
    };
    std::vector<Expected> expected{{"R1_Z101_S2345_20260503-100000.alt", RowProblem::None},
                                   {"empty.alt", RowProblem::Empty},
                                   {"folder.alt", RowProblem::NotRegular},
                                   {"junk.alt", RowProblem::NoGroundPressure},
                                   {"text.ALT", RowProblem::NoMeasurement},
                                   {"truncated.alt", RowProblem::NoMeasurement}};
    if (!IsRoot()) expected.push_back({"locked.alt", RowProblem::CannotRead});
#ifndef _WIN32
    expected.push_back({"dangling.alt", RowProblem::CannotRead});
#endif
    ASSERT_EQ(table.rows.size(), expected.size());
    for (const Expected& e : expected) {
        const Row* row = FindRow(table.rows, e.file);
        ASSERT_NE(row, nullptr) << e.file;
        EXPECT_EQ(row->problem, e.problem) << e.file;
        if (e.problem != RowProblem::None) {
            EXPECT_FALSE(row->rawMaxM) << e.file;
            EXPECT_STRNE(ProblemText(e.problem).Pick(Language::Polish), "") << e.file;
        }
    }
    const Row* good = FindRow(table.rows, "R1_Z101_S2345_20260503-100000.alt");
    EXPECT_EQ(good->round, 1);
    EXPECT_EQ(good->competitor, 101u);
    EXPECT_EQ(good->serial, 2345u);
    EXPECT_EQ(good->readAt, "2026-05-03T10:00:00");
    ASSERT_TRUE(good->rawMaxM && good->apexM);
    EXPECT_NEAR(*good->apexM, 150.0, 3.0);
    EXPECT_GE(good->confidence, 0);
    // A junk file's row keeps the time of the file itself.
    EXPECT_EQ(FindRow(table.rows, "junk.alt")->readAt.size(), 19u);
}

TEST_F(ContestFolderTest, AHandNamedFileTakesItsNumbersFromItsHeaderAndItsRoundFromTheSidecar) {
    const std::vector<uint8_t> flight = ProfileImage("bmp280");
    const std::string path = Write("my flight.alt", flight);
    files::FlightSidecar sidecar;
    sidecar.round = 4;
    ASSERT_TRUE(files::WriteSidecarFor(path, flight, sidecar));
    // The same bytes under a second name. Unlike an add, reading the folder does not merge equal
    // flights, so both get a row.
    Write("other.alt", flight);
    // A sidecar written for other bytes is not this flight's.
    ASSERT_TRUE(files::WriteSidecarFor((dir_ / "other.alt").string(), ProfileImage("default"), sidecar));

    const ContestTable table = commands::ReadContestFolder(Folder());
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].file, "my flight.alt");
    EXPECT_EQ(table.rows[0].round, 4);
    // The name "my flight.alt" carries no numbers, so 103 and 2500 can only come from the flight
    // image.
    EXPECT_EQ(table.rows[0].competitor, 103u);
    EXPECT_EQ(table.rows[0].serial, 2500u);
    // The sidecar beside other.alt also says round 4, but it was written for different bytes, so
    // the row falls back to 0, meaning no round.
    EXPECT_EQ(table.rows[1].round, 0);
}

TEST_F(ContestFolderTest, CacheSparesTheFiguresUntilTheBytesOrTheProgramChange) {
    Write("a.alt", {1, 2, 3});
    Write("b.alt", {2, 2, 3});
    Write("c.alt", {3, 2, 3});
    CountingReader reader;
    auto open = [&](const std::string& version) { return ReadContestTable(Folder(), reader, version); };

    ContestTable table = open("v1");
    EXPECT_EQ(*reader.calls, 3);
    EXPECT_EQ(table.rows[1].rawMaxM, 20.0);
    ASSERT_TRUE(fs::exists(CacheFile()));
    const auto written = fs::last_write_time(CacheFile());

    table = open("v1");
    EXPECT_EQ(*reader.calls, 3) << "all three from the cache";
    EXPECT_EQ(table.rows[1].rawMaxM, 20.0);
    EXPECT_EQ(fs::last_write_time(CacheFile()), written) << "an unchanged cache is not rewritten";

    Write("b.alt", {5, 2, 3}); // other bytes under the same name
    table = open("v1");
    EXPECT_EQ(*reader.calls, 4);
    EXPECT_EQ(table.rows[1].rawMaxM, 50.0);
    // Only the flights the folder holds are kept.
    EXPECT_EQ(LoadResultsCache(Folder(), "v1").size(), 3u);

    table = open("v2"); // another program version computes everything again
    EXPECT_EQ(*reader.calls, 7);

    WriteCache({'{', '"', 'x'}); // damaged: ignored and written anew
    table = open("v2");
    EXPECT_EQ(*reader.calls, 10);
    EXPECT_EQ(LoadResultsCache(Folder(), "v2").size(), 3u);
}

// A file's digest is computed once per version (identity, size, time): readings of an unchanged folder
// hash nothing, a change hashes that file again, and a file changed just now is hashed at every reading.
TEST_F(ContestFolderTest, DigestsAreComputedOncePerVersionOfAFile) {
    Write("a.alt", {1, 2, 3});
    Write("b.alt", {2, 2, 3});
    const auto settled = [this](const char* name, std::chrono::hours ago) {
        fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() - ago);
    };
    settled("a.alt", std::chrono::hours(1));
    settled("b.alt", std::chrono::hours(1));
    CountingReader reader;
    const uint64_t start = ComputedDigests();
    const auto hashed = [start] { return ComputedDigests() - start; };
    ContestTable table = ReadContestTable(Folder(), reader, "v1");
    EXPECT_EQ(hashed(), 2u);
    const std::string before = table.rows[1].imageSha256;
    table = ReadContestTable(Folder(), reader, "v1");
    EXPECT_EQ(hashed(), 2u) << "an unchanged folder is not hashed again";
    EXPECT_EQ(table.rows[1].imageSha256, before);

    Write("b.alt", {5, 2, 3}); // other bytes of the same size, just now
    table = ReadContestTable(Folder(), reader, "v1");
    EXPECT_EQ(hashed(), 3u);
    EXPECT_NE(table.rows[1].imageSha256, before);
    EXPECT_EQ(table.rows[1].rawMaxM, 50.0);
    table = ReadContestTable(Folder(), reader, "v1");
    EXPECT_EQ(hashed(), 4u) << "a file changed just now is hashed again";

    settled("b.alt", std::chrono::hours(2));
    table = ReadContestTable(Folder(), reader, "v1");
    table = ReadContestTable(Folder(), reader, "v1");
    EXPECT_EQ(hashed(), 5u);
    EXPECT_EQ(table.rows[1].rawMaxM, 50.0);
}

// The results cache keeps each file's digest with its version: a new process on an unchanged folder
// hashes nothing; a file changed since, or changed just now, is hashed again, and a cache entry that
// is not of the file's version is not believed, whatever digest it claims.
TEST_F(ContestFolderTest, DigestsKeptInTheCacheSpareANewProcessTheHashing) {
    const std::vector<uint8_t> a{1, 2, 3}, b{2, 2, 3}, otherB{5, 2, 3};
    const auto digestOf = [](const std::vector<uint8_t>& bytes) { return Sha256Hex(bytes); };
    const auto settled = [this](const char* name, std::chrono::hours ago) {
        fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() - ago);
    };
    Write("a.alt", a);
    Write("b.alt", b);
    settled("a.alt", std::chrono::hours(1));
    settled("b.alt", std::chrono::hours(1));
    CountingReader reader;
    const uint64_t start = ComputedDigests();
    const auto hashed = [start] { return ComputedDigests() - start; };
    // Each reading as a new process makes it: nothing remembered but what the cache keeps.
    const auto newProcess = [&] {
        ForgetRememberedDigests();
        return ReadContestTable(Folder(), reader, "v1");
    };
    ContestTable table = newProcess();
    EXPECT_EQ(hashed(), 2u);
    table = newProcess();
    EXPECT_EQ(hashed(), 2u) << "an unchanged folder is hashed by no second process";
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].imageSha256, digestOf(a));
    EXPECT_EQ(table.rows[1].imageSha256, digestOf(b));

    Write("b.alt", otherB); // other bytes of the same size, settled at another time
    settled("b.alt", std::chrono::hours(3));
    table = newProcess();
    EXPECT_EQ(hashed(), 3u);
    EXPECT_EQ(table.rows[1].imageSha256, digestOf(otherB));
    EXPECT_EQ(table.rows[1].rawMaxM, 50.0);
    table = newProcess();
    EXPECT_EQ(hashed(), 3u) << "the new version's digest is kept in turn";

    // A forged digest for a.alt, kept under the version a.alt had; then a.alt changes its time.
    nlohmann::json edited = nlohmann::json::parse(ReadAll(CacheFile()));
    ASSERT_TRUE(edited["files"].contains("a.alt"));
    edited["files"]["a.alt"]["sha256"] = digestOf(otherB);
    const std::string forged = edited.dump();
    WriteCache({forged.begin(), forged.end()});
    settled("a.alt", std::chrono::hours(4));
    table = newProcess();
    EXPECT_EQ(hashed(), 4u);
    EXPECT_EQ(table.rows[0].imageSha256, digestOf(a)) << "the forged entry is not believed";
    EXPECT_EQ(table.rows[0].duplicateOf, "");

    Write("a.alt", a); // changed just now: its clock may not have moved yet, so no process keeps it
    table = newProcess();
    table = newProcess();
    EXPECT_EQ(hashed(), 6u);
    EXPECT_EQ(table.rows[0].imageSha256, digestOf(a));
}

// The same bytes at another temperature or rate have other figures: the cache keeps them apart.
TEST_F(ContestFolderTest, CachedFiguresFollowTheSidecarsReading) {
    Write("a.alt", {1, 2, 3});
    CountingReader reader;
    // First byte 1 without a sidecar gives 10. With 5 degrees in the sidecar the same bytes give
    // 10 + 5 = 15, so a cache that went by the bytes alone would return the old 10.
    EXPECT_EQ(ReadContestTable(Folder(), reader, "v1").rows[0].rawMaxM, 10.0);
    files::FlightSidecar sidecar;
    sidecar.temperature = 5;
    ASSERT_TRUE(files::WriteSidecarFor((dir_ / "a.alt").string(), std::vector<uint8_t>{1, 2, 3}, sidecar));
    EXPECT_EQ(ReadContestTable(Folder(), reader, "v1").rows[0].rawMaxM, 15.0);
    EXPECT_EQ(ReadContestTable(Folder(), reader, "v1").rows[0].rawMaxM, 15.0);
    // Three openings and two calculations: one without a temperature and one at 5 degrees.
    EXPECT_EQ(*reader.calls, 2) << "the figures at 5 degrees came from the cache the second time";
}

TEST_F(ContestFolderTest, TheWatchHearsProgressAndMayStop) {
    for (int i = 0; i < 20; ++i)
        Write("f" + std::to_string(100 + i) + ".alt", {static_cast<uint8_t>(i)});
    CountingReader reader;
    std::vector<std::pair<std::size_t, std::size_t>> heard;
    WorkWatch watch;
    watch.progress = [&](std::size_t done, std::size_t total) { heard.emplace_back(done, total); };
    ContestTable table = ReadContestTable(Folder(), reader, "v1", watch);
    ASSERT_FALSE(table.cancelled);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), std::make_pair(std::size_t{0}, std::size_t{20}));
    EXPECT_EQ(heard.back(), std::make_pair(std::size_t{20}, std::size_t{20}));
    for (std::size_t i = 1; i < heard.size(); ++i)
        EXPECT_GT(heard[i].first, heard[i - 1].first);

    fs::remove(CacheFile());
    int before = *reader.calls;
    // A stop asked before the reading begins: no piece is begun, on any number of cores.
    watch.cancelled = [] { return true; };
    table = ReadContestTable(Folder(), reader, "v1", watch);
    EXPECT_TRUE(table.cancelled);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(*reader.calls - before, 0);

    // A stop asked while it runs: each piece waits until the stop was asked, so none that had not begun
    // by then begins afterwards.
    before = *reader.calls;
    std::atomic<int> asked{0};
    watch.cancelled = [&] { return ++asked > 1; };
    const auto waiting = [&](std::span<const uint8_t> image, const files::FlightSidecar*) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (asked < 2 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return reader(image);
    };
    table = ReadContestTable(Folder(), waiting, "v1", watch);
    // With a core for every piece all of them had begun, and finished, before the stop.
    if (std::thread::hardware_concurrency() < 20) {
        EXPECT_TRUE(table.cancelled);
        EXPECT_TRUE(table.rows.empty());
        EXPECT_LT(*reader.calls - before, 20);
    }
    EXPECT_LE(*reader.calls - before, 20);
}

TEST_F(ContestFolderTest, ContestFileNamesTheFolderAndAFolderWithoutOneIsStillATable) {
    Write("a.alt", {1});
    FolderOpening opening = OpenContestFolder(Folder());
    // A missing contest file is no problem by itself: the folder opens and its name is just empty.
    EXPECT_EQ(opening.problem, FolderProblem::None);
    EXPECT_EQ(opening.folder.name, "");

    const std::string created = (dir_ / "new contest").string();
    // The folder does not exist yet, so creating a contest has to make it. Further down the same
    // call names a folder that already holds a flight and leaves that flight in place.
    ASSERT_EQ(CreateContest(created, "Puchar Żerkowa"), CreateOutcome::Created);
    EXPECT_EQ(OpenContestFolder(created).folder.name, "Puchar Żerkowa");
    ASSERT_EQ(CreateContest(Folder(), "Zawody"), CreateOutcome::Created);
    EXPECT_EQ(OpenContestFolder(Folder()).folder.name, "Zawody");
    EXPECT_TRUE(fs::exists(dir_ / "a.alt"));

    EXPECT_EQ(OpenContestFolder((dir_ / "a.alt").string()).problem, FolderProblem::NotAFolder);
    EXPECT_EQ(OpenContestFolder((dir_ / "missing").string()).problem, FolderProblem::NotAFolder);
    // A folder cannot be made beneath an ordinary file, which shows as a failed write and not as a
    // crash.
    EXPECT_EQ(CreateContest((dir_ / "a.alt" / "x").string(), "x"), CreateOutcome::CannotWrite);
}

TEST_F(ContestFolderTest, ContestFileKeepsEveryWritersKeysAndTheRound) {
    // Classes written by hand (or a newer program) survive a rename and the round being kept.
    const std::string rules =
        R"({"format":"altimetr-contest","version":1,"name":"Stary","classes":[{"id":"S1B"}],"future":[1,2]})";
    std::ofstream(dir_ / "contest.json", std::ios::trunc) << rules;
    ASSERT_EQ(CreateContest(Folder(), "Nowy"), CreateOutcome::Created);
    ASSERT_EQ(SaveRound(Folder(), 4), ContestFileOutcome::Done);
    const auto file = ReadContestFile(Folder());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->at("name"), "Nowy");
    EXPECT_EQ(file->at("classes")[0].at("id"), "S1B");
    EXPECT_EQ(file->at("future").size(), 2u);
    EXPECT_EQ(OpenContestFolder(Folder()).folder.round, 4);
    EXPECT_EQ(SaveRound(Folder(), 10), ContestFileOutcome::CannotWrite);

    // A contest.json written by hand as README shows it has no "format": it is read with its name and
    // keeps the round, its own words untouched.
    std::ofstream(dir_ / "contest.json", std::ios::trunc) << R"({"name": "Puchar"})";
    EXPECT_EQ(OpenContestFolder(Folder()).folder.name, "Puchar");
    EXPECT_EQ(ParseContestFile(R"({"name": "Puchar"})"), "Puchar");
    ASSERT_EQ(SaveRound(Folder(), 3), ContestFileOutcome::Done);
    const auto byHand = ReadContestFile(Folder());
    ASSERT_TRUE(byHand);
    EXPECT_EQ(byHand->at("name"), "Puchar");
    EXPECT_EQ(OpenContestFolder(Folder()).folder.round, 3);

    // A contest.json of another program is left alone by the round, replaced only by a new contest.
    std::ofstream(dir_ / "contest.json", std::ios::trunc) << R"({"format":"other","round":"x"})";
    EXPECT_EQ(SaveRound(Folder(), 2), ContestFileOutcome::NotOurs);
    EXPECT_FALSE(OpenContestFolder(Folder()).folder.round);
    ASSERT_EQ(CreateContest(Folder(), "Trzeci"), CreateOutcome::Created);
    EXPECT_EQ(OpenContestFolder(Folder()).folder.name, "Trzeci");
}

TEST_F(ContestFolderTest, FingerprintChangesWithAnotherProgramsFilesNotWithOurByProducts) {
    Write("R1_Z101_S2345_20260503-100000.alt", ProfileImage("default"));
    // Taken before the cache exists, so the comparison below shows that neither the cache nor the
    // results page counts as a change.
    const auto before = FolderFingerprint(Folder());
    ASSERT_TRUE(before);
    (void)commands::ReadContestFolder(Folder()); // writes the cache
    Write("results.html", {'x'});
    EXPECT_EQ(FolderFingerprint(Folder()), before);
    // A sidecar replaced whole within the same second and at the same size is still a change.
    ASSERT_EQ(SetFlightVoid(Folder() + "/R1_Z101_S2345_20260503-100000.alt", true, "a"), VoidOutcome::Done);
    // The reasons "a" and "b" are equally long, so the sidecar keeps its size, and both marks may
    // fall in the same second. Size and whole seconds alone would miss the second change.
    const auto voided = FolderFingerprint(Folder());
    ASSERT_EQ(SetFlightVoid(Folder() + "/R1_Z101_S2345_20260503-100000.alt", true, "b"), VoidOutcome::Done);
    EXPECT_NE(FolderFingerprint(Folder()), voided);
    EXPECT_NE(voided, before);
    // A missing folder gives no fingerprint, which is distinct from the fingerprint of an empty
    // one.
    EXPECT_FALSE(FolderFingerprint(Folder() + "/missing"));
}

// A file copied in or rewritten while the folder is read changes its fingerprint: the reading is made
// again, and one that never holds still gives no consistent reading at all.
TEST_F(ContestFolderTest, AReadingIsMadeAgainWhileTheFolderChangesUnderIt) {
    Write("roster.csv", {'c'});
    int readings = 0;
    // A writer that finishes a flight during the first two readings.
    auto still = ReadWhileStill(Folder(), [&] {
        if (++readings <= 2)
            Write("R1_Z101_S2345_20260503-100000.alt", std::vector<uint8_t>(readings * 100, 1));
    });
    EXPECT_EQ(readings, 3);
    ASSERT_TRUE(still);
    EXPECT_EQ(still, FolderFingerprint(Folder()));

    readings = 0;
    still = ReadWhileStill(
        Folder(), [&] { Write("b.alt", std::vector<uint8_t>(++readings * 10, 2)); }, 4);
    EXPECT_FALSE(still);
    EXPECT_EQ(readings, 4);
}

// The standings read the roster twice (for the rows and for the page's setup): a roster rewritten
// meanwhile never gives a page of two versions of it.
TEST_F(ContestFolderTest, StandingsNeverMixTwoVersionsOfARoster) {
    Write("R1_Z101_S2345_20260503-100000.alt", ProfileImage("default"));
    const std::string versions[] = {"competitor,name\n101,Alfa Alfa\n",
                                    "competitor,name,club\n101,Beta,Klub\n"};
    Write("roster.csv", {versions[0].begin(), versions[0].end()});
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (std::size_t i = 0; !stop; ++i) {
            std::ofstream(dir_ / "roster.csv", std::ios::binary | std::ios::trunc) << versions[i % 2];
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    int consistent = 0;
    for (int i = 0; i < 40; ++i) {
        const commands::ContestStandings standings = commands::ReadContestStandings(Folder());
        if (!standings.fingerprint) continue; // kept changing: the caller has no page to make of it
        ++consistent;
        ASSERT_EQ(standings.table.rows.size(), 1u);
        const RosterEntry* entry = standings.setup.roster.Find(101);
        EXPECT_EQ(standings.table.rows[0].name, entry ? entry->name : std::string()) << i;
    }
    stop = true;
    writer.join();
    // Once the folder holds still, a reading is consistent at once.
    EXPECT_TRUE(commands::ReadContestStandings(Folder()).fingerprint);
    (void)consistent;
}

TEST_F(ContestFolderTest, AFolderThatCannotBeWrittenIsReadOnly) {
    if (IsRoot()) GTEST_SKIP() << "root writes into any folder";
    const std::vector<uint8_t> flight = ProfileImage("default");
    const std::string path = Write("R1_Z101_S2345_20260503-100000.alt", flight);
    // Read and search rights stay, so the folder can be listed and its files opened, but nothing
    // can be created in it.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

    const ContestTable table = commands::ReadContestFolder(Folder());
    EXPECT_TRUE(table.folder.readOnly);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_TRUE(table.rows[0].IsFlight());
    // The cache only saves time, so failing to write it does not stop the table: the flight is
    // still read above.
    EXPECT_FALSE(fs::exists(dir_ / kCacheFileName));

    // The image differs from the one in the folder; the same one could be answered with
    // AlreadyThere before writing was even tried.
    EXPECT_EQ(AddFlight(Folder(), 1, ProfileImage("bmp280"), 103, 2500, {2026, 5, 3, 11, 0, 0}).outcome,
              AddOutcome::ReadOnly);
    EXPECT_EQ(SetFlightVoid(path, true, "x"), VoidOutcome::ReadOnly);
    EXPECT_EQ(CreateContest(Folder(), "x"), CreateOutcome::ReadOnly);
    // After three refused writers the folder holds just the first flight: no sidecar, contest file
    // or temporary file.
    EXPECT_EQ(Names(), std::vector<std::string>{"R1_Z101_S2345_20260503-100000.alt"});
}

} // namespace
} // namespace alt::contest
