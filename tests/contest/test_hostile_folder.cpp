// A contest folder from anywhere (a shared drive, an e-mail, another user): FIFOs under the program's
// names are refused without waiting, links planted in it never carry a write out of it, a cache too
// large is not read and an edited one decides nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>

#include "commands/contest_commands.h"
#include "contest/add_flight.h"
#include "contest/contest_folder.h"
#include "contest/contest_table.h"
#include "contest/results_cache.h"
#include "contest/void_flight.h"
#include "contest_fixture.h"
#include "core/texts.h"
#include "files/flight_sidecar.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using test::ContestFolderTest;
using test::ProfileImage;
using test::ReadAll;

const ReadTime kAt{2026, 5, 3, 14, 22, 5};
constexpr const char* kFlight = "R1_Z101_S2345_20260503-100000.alt";
constexpr const char* kAddedName = "R2_Z007_S2345_20260503-142205.alt"; // AddFlight(round 2, 7, 2345, kAt)

TEST_F(ContestFolderTest, FifosUnderTheProgramsNamesAreRefusedWithoutWaiting) {
    const std::vector<uint8_t> flight = ProfileImage("default");
    const std::string path = Write(kFlight, flight);
    const std::vector<std::string> fifos{kContestFileName, kCacheFileName, std::string(kFlight) + ".json",
                                         kLockFileName, "fifo.alt"};
    for (const std::string& name : fifos)
        ASSERT_EQ(::mkfifo((dir_ / name).c_str(), 0600), 0) << name;

    // Nobody writes into these FIFOs: a reader that opened one and waited would never return.
    const ContestTable table = commands::ReadContestFolder(Folder());
    ASSERT_EQ(table.problem, FolderProblem::None);
    EXPECT_EQ(table.folder.name, "");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].file, kFlight);
    EXPECT_EQ(table.rows[0].problem, RowProblem::None);
    EXPECT_EQ(table.rows[0].round, 1);
    EXPECT_EQ(table.rows[1].file, "fifo.alt");
    // Said as what it is, not as a file that cannot be read.
    EXPECT_EQ(table.rows[1].problem, RowProblem::NotRegular);
    EXPECT_STREQ(ProblemText(table.rows[1].problem).Pick(Language::English), "Not a regular file");

    // Writers neither wait on them nor turn them into files.
    EXPECT_EQ(SetFlightVoid(path, true, "x"), VoidOutcome::CannotWrite);
    EXPECT_EQ(CreateContest(Folder(), "Zawody"), CreateOutcome::CannotWrite);
    const AddedFlight added = AddFlight(Folder(), 2, ProfileImage("spikes"), 7, 2345, kAt);
    EXPECT_EQ(added.outcome, AddOutcome::CannotWrite);
    EXPECT_EQ(added.path, (dir_ / kLockFileName).string());
    for (const std::string& name : fifos)
        EXPECT_TRUE(fs::is_fifo(dir_ / name)) << name;
}

TEST_F(ContestFolderTest, ALinkInTheFolderIsReplacedNeverWrittenThrough) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directory(elsewhere);
    const std::vector<uint8_t> flight = ProfileImage("default");
    const std::string path = Write(kFlight, flight);
    const std::vector<std::string> names{kContestFileName, kCacheFileName, std::string(kFlight) + ".json",
                                         std::string(kAddedName) + ".json"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path victim = elsewhere / ("victim" + std::to_string(i));
        std::ofstream(victim) << "keep";
        fs::create_symlink(victim, dir_ / names[i]);
    }

    ASSERT_EQ(CreateContest(Folder(), "Zawody"), CreateOutcome::Created);
    ASSERT_EQ(commands::ReadContestFolder(Folder()).rows.size(), 1u); // writes the cache
    // What a link under a sidecar's name leads to is no sidecar: it is neither written through nor
    // replaced; the void mark is refused, and so is the new flight (the folder stays as it was).
    EXPECT_EQ(SetFlightVoid(path, true, "falstart"), VoidOutcome::CannotWrite);
    const AddedFlight added = AddFlight(Folder(), 2, ProfileImage("spikes"), 7, 2345, kAt);
    EXPECT_EQ(added.outcome, AddOutcome::CannotWrite);
    EXPECT_FALSE(fs::exists(dir_ / kAddedName));

    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(ReadAll(elsewhere / ("victim" + std::to_string(i))), "keep") << names[i];
        // A sidecar's link is left alone, and so is anything under the old cache's name: never read.
        const bool untouched = names[i].ends_with(".alt.json") || names[i] == kCacheFileName;
        EXPECT_EQ(fs::is_symlink(dir_ / names[i]), untouched) << names[i];
    }
    EXPECT_EQ(OpenContestFolder(Folder()).folder.name, "Zawody");

    // A link to a sidecar of this flight is ours: voiding replaces the link itself, the target stays.
    const fs::path sidecarElsewhere = elsewhere / "sidecar.json";
    fs::remove(dir_ / (std::string(kFlight) + ".json"));
    ASSERT_TRUE(files::WriteSidecarFor((elsewhere / "copy.alt").string(), flight, files::FlightSidecar{}));
    fs::copy_file(elsewhere / "copy.alt.json", sidecarElsewhere);
    const std::string before = ReadAll(sidecarElsewhere);
    fs::create_symlink(sidecarElsewhere, dir_ / (std::string(kFlight) + ".json"));
    ASSERT_EQ(SetFlightVoid(path, true, "falstart"), VoidOutcome::Done);
    EXPECT_FALSE(fs::is_symlink(dir_ / (std::string(kFlight) + ".json")));
    EXPECT_EQ(ReadAll(sidecarElsewhere), before);
    EXPECT_TRUE(files::ReadSidecarFor(path, flight)->voided);
}

TEST_F(ContestFolderTest, ACacheLargerThanAnyContestNeedsIsIgnoredAndWrittenAnew) {
    // Ten thousand flights with the longest figures there are fit.
    FiguresByDigest many;
    std::vector<analysis::ApexDoubt> everyDoubt;
    for (const analysis::ApexDoubtEntry& entry : analysis::kApexDoubts)
        everyDoubt.push_back(entry.doubt);
    for (unsigned i = 0; i < 10000; ++i) {
        char digest[65];
        std::snprintf(digest, sizeof digest, "%064x", i);
        many[digest] = {RowProblem::None,    4000000000u,         4000000000u,
                        -1234.5678901234567, -1234.5678901234567, 2,
                        -1234.5678901234567, 1234.5678901234567,  everyDoubt};
    }
    const std::string text = CacheText("v1", many);
    EXPECT_LE(text.size(), kMaxCacheBytes);
    EXPECT_EQ(ParseCacheText(text, "v1"), many);

    Write(kFlight, ProfileImage("default"));
    struct Case {
        std::size_t bytes;
        bool tooLarge;
    };
    // Empty arrays cost the most memory for their text: within the size they are too many values.
    for (const Case c : {Case{kMaxCacheBytes, false}, Case{kMaxCacheBytes + 1, true}}) {
        std::string heap(c.bytes, ',');
        heap.front() = '[';
        for (std::size_t at = 1; at + 3 < c.bytes; at += 3)
            heap.replace(at, 2, "[]");
        heap.back() = ']';
        WriteCache({heap.begin(), heap.end()});
        const ContestTable table = commands::ReadContestFolder(Folder());
        EXPECT_EQ(table.cacheTooLarge, c.tooLarge) << c.bytes;
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0].problem, RowProblem::None);
        EXPECT_EQ(LoadResultsCache(Folder(), kProgramVersion).size(), 1u) << c.bytes;
    }
}

// What a flight's figures are to the cache when the cache was edited: never what the edit says.
TEST_F(ContestFolderTest, AnEditedCacheEntryIsComputedAgain) {
    const std::vector<uint8_t> first = ProfileImage("default"), second = ProfileImage("bmp280", 180.0);
    Write("a.alt", first);
    Write("b.alt", second);
    const std::vector<Row> cold = commands::ReadContestFolder(Folder()).rows;
    ASSERT_EQ(cold.size(), 2u);
    ASSERT_TRUE(cold[0].apexM && cold[1].apexM);
    ASSERT_TRUE(cold[0].robustApexM && cold[1].robustApexM);
    const std::string cache = ReadAll(CacheFile());

    using Edit = std::function<void(nlohmann::json & entry)>;
    const Edit edits[] = {
        [](auto& e) { e["apex_m"] = 9999.4; },
        [](auto& e) {
            e["raw_max_m"] = 9999.4;
            e["apex_m"] = 9999.4;
        },
        [](auto& e) {
            e["problem"] = "empty";
            e["raw_max_m"] = nullptr;
            e["apex_m"] = nullptr;
            e["confidence"] = -1;
        },
        [](auto& e) {
            e["apex_m"] = nullptr;
            e["confidence"] = -1;
        },
        [](auto& e) { e["competitor"] = 999; },
        [](auto& e) { e["confidence"] = -1; },     // an estimate without its confidence
        [](auto& e) { e["raw_max_m"] = nullptr; }, // a flight without its maximum
        [](auto& e) { e["robust_apex_m"] = 9999.4; },
        [](auto& e) { e["robust_band_m"] = 9999.4; },
        [](auto& e) {
            e["robust_apex_m"] = nullptr;
            e["robust_band_m"] = nullptr;
            e["robust_doubts"] = nlohmann::json::array();
        },
        [](auto& e) { // as a build without the robust estimate wrote it
            e.erase("robust_apex_m");
            e.erase("robust_band_m");
            e.erase("robust_doubts");
        },
    };
    for (std::size_t k = 0; k < std::size(edits); ++k) {
        nlohmann::json edited = nlohmann::json::parse(cache);
        for (auto& [digest, entry] : edited["flights"].items())
            edits[k](entry);
        const std::string text = edited.dump();
        WriteCache({text.begin(), text.end()});
        const std::vector<Row> rows = commands::ReadContestFolder(Folder()).rows;
        ASSERT_EQ(rows.size(), 2u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].problem, cold[i].problem) << k;
            EXPECT_EQ(rows[i].competitor, cold[i].competitor) << k;
            EXPECT_EQ(rows[i].rawMaxM, cold[i].rawMaxM) << k;
            EXPECT_EQ(rows[i].apexM, cold[i].apexM) << k;
            EXPECT_EQ(rows[i].confidence, cold[i].confidence) << k;
            EXPECT_EQ(rows[i].robustApexM, cold[i].robustApexM) << k;
            EXPECT_EQ(rows[i].robustBandM, cold[i].robustBandM) << k;
            EXPECT_EQ(rows[i].robustDoubts, cold[i].robustDoubts) << k;
        }
    }
}

// A cache in the contest folder (where an older program kept it) is anyone's to edit: within the span
// the plausibility check allows, an edited apex would move a competitor. It is never read; the figures
// come from the user's own cache, made once on this computer (as for a folder copied from another).
TEST_F(ContestFolderTest, ACacheInTheContestFolderDecidesNothing) {
    Write("a.alt", ProfileImage("default"));
    Write("b.alt", ProfileImage("bmp280", 180.0));
    const std::vector<Row> cold = commands::ReadContestFolder(Folder()).rows;
    ASSERT_EQ(cold.size(), 2u);
    ASSERT_TRUE(cold[0].apexM && cold[1].apexM);
    ASSERT_TRUE(fs::exists(CacheFile()));
    EXPECT_FALSE(fs::exists(dir_ / kCacheFileName)) << "nothing of the cache is written into the folder";

    // Each apex a few metres up: still plausible, so a cache that is read would be believed.
    nlohmann::json edited = nlohmann::json::parse(ReadAll(CacheFile()));
    for (auto& [digest, entry] : edited["flights"].items())
        entry["apex_m"] = entry["apex_m"].get<double>() + 3.0;
    const std::string text = edited.dump();
    const FiguresByDigest planted = ParseCacheText(text, kProgramVersion);
    ASSERT_EQ(planted.size(), 2u);
    for (const auto& [image, row] :
         {std::pair{ProfileImage("default"), cold[0]}, std::pair{ProfileImage("bmp280", 180.0), cold[1]}})
        EXPECT_TRUE(commands::CachedFiguresFit(image, nullptr, planted.at(row.figuresKey)))
            << "the edit lies within what the check allows";
    Write(kCacheFileName, {text.begin(), text.end()});
    fs::remove(CacheFile()); // as on a computer that never read this folder

    const std::vector<Row> rows = commands::ReadContestFolder(Folder()).rows;
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].apexM, cold[i].apexM) << rows[i].file;
    EXPECT_TRUE(fs::exists(CacheFile())) << "computed once, and kept for the next time";
    EXPECT_EQ(ReadAll(dir_ / kCacheFileName), text) << "the folder's file is left as it is";
}

// The check must let every true entry through, or the cache would spare nothing.
TEST(CachedFigures, EveryAltimetersTrueFiguresFit) {
    for (const char* profile : {"default", "bmp180", "bmp280", "bmp388", "hx", "q2b", "spikes", "noisy"}) {
        const std::vector<uint8_t> image = ProfileImage(profile);
        EXPECT_TRUE(commands::CachedFiguresFit(image, nullptr, commands::ReadFlightFigures(image)))
            << profile;
    }
}

} // namespace
} // namespace alt::contest
