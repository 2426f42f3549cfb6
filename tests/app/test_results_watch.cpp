// The standings server on a folder the system watches: an unchanged folder costs no look at it, and
// every change of it is on the very next page, also those the watch cannot tell (a file reached through
// a link or another name, the folder itself replaced), which the server finds by looking.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/results_server.h"
#include "contest/folder_fingerprint.h"
#include "sim/flight_synth.h"
#include "sim/profiles.h"

namespace alt::cli {
namespace {

namespace fs = std::filesystem;

const char* const kGet = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";

// Each test gets a contest of one synthesized flight and a one-line roster; the competitor's name
// in that line is the marker that tells which state of the folder a page was made from.
class ResultsWatch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side out of each other's folders.
        base_ = fs::temp_directory_path() / ("altimetr-results-watch-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        // A cache directory set from outside is kept. Otherwise the cache goes beside the contest
        // folder, not into it, and is removed with base_.
        if (std::getenv("ALTIMETR_CACHE_DIR") == nullptr)
            ::setenv("ALTIMETR_CACHE_DIR", (base_ / "cache").c_str(), 1);
        MakeContest(Folder(), "Anna Alfa");
        fs::create_directories(base_ / "elsewhere");
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path Folder() const { return base_ / "contest"; }
    static void MakeContest(const fs::path& folder, const std::string& competitor) {
        fs::create_directories(folder);
        const auto profile = sim::FindProfile("default");
        ASSERT_TRUE(profile);
        const std::vector<uint8_t> image = sim::SynthesizeFlight(profile->recipe).stream;
        // The temporary stream closes at the end of the statement, so the flight is fully on disk
        // before anything reads it.
        std::ofstream(folder / "R1_Z101_S2345_20260503-100000.alt", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        WriteRoster(folder / "roster.csv", competitor);
    }
    // Truncates and writes in place, so an existing file keeps its identity and the text also
    // shows through a hard link or symlink to it.
    static void WriteRoster(const fs::path& path, const std::string& competitor) {
        std::ofstream(path) << "competitor,name,class\n101," << competitor << ",S1B\n";
    }

    fs::path base_;
};

TEST_F(ResultsWatch, AnUnchangedFolderCostsNoLookAndEveryChangeIsOnTheNextPage) {
    ResultsServer server(Folder().string(), Language::English);
    const std::string first = server.AnswerTo(kGet);
    ASSERT_NE(first.find("Anna Alfa"), std::string::npos) << first;
    // Taken after the first answer, so looks needed to make the page do not count; only the
    // difference over the next 20 requests matters.
    const uint64_t looks = contest::FolderLooks();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(server.AnswerTo(kGet), first);
    EXPECT_EQ(contest::FolderLooks(), looks) << "an unchanged folder is not looked at";

    const fs::path roster = Folder() / "roster.csv";
    const fs::path outside = base_ / "elsewhere" / "roster.csv";
    struct Case {
        const char* change;
        std::function<void()> make;
        const char* shown;  // on the page after the change
        const char* absent; // gone from it
    };
    // The order matters: each case starts from the folder the one before left. Names written one
    // after the other differ in length (Anna Alfa 9, Ewa Beta 8, Olga Gamma 10), so a rewrite
    // changes the file's size even if its time stays the same.
    const Case cases[] = {
        {"rewritten", [&] { WriteRoster(roster, "Ewa Beta"); }, "Ewa Beta", "Anna Alfa"},
        {"replaced by a renamed copy",
         [&] {
             WriteRoster(Folder() / "roster.tmp", "Olga Gamma");
             // The rename puts another file under the roster's name in one step, unlike the
             // rewrite in place before it.
             fs::rename(Folder() / "roster.tmp", roster);
         },
         "Olga Gamma", "Ewa Beta"},
        {"removed", [&] { fs::remove(roster); }, "101", "Olga Gamma"},
        // Changes made through a name outside the folder reach no watch of it.
        {"a second name of a file outside",
         [&] {
             WriteRoster(outside, "Hanna Delta");
             // Throws if the roster exists, so this case relies on the removal before it.
             fs::create_hard_link(outside, roster);
         },
         "Hanna Delta", "Olga Gamma"},
        {"written through its other name", [&] { WriteRoster(outside, "Irena Epsilon"); }, "Irena Epsilon",
         "Hanna Delta"},
        {"a link to a file outside",
         [&] {
             // Takes away one name only; the file lives on under elsewhere for the link to reach.
             fs::remove(roster);
             fs::create_symlink(outside, roster);
         },
         "Irena Epsilon", "Hanna Delta"},
        {"written through the link", [&] { WriteRoster(outside, "Kinga Zeta"); }, "Kinga Zeta",
         "Irena Epsilon"},
        {"a plain file again",
         [&] {
             // Without this the write would follow the link and change the file outside.
             fs::remove(roster);
             WriteRoster(roster, "Lena Eta");
         },
         "Lena Eta", "Kinga Zeta"},
        {"the folder itself replaced",
         [&] {
             // The old folder lives on under another name within base_, while the contest's path
             // leads to a new one.
             fs::rename(Folder(), base_ / "old");
             MakeContest(Folder(), "Maria Theta");
         },
         "Maria Theta", "Lena Eta"},
        {"written in the new folder", [&] { WriteRoster(roster, "Nina Iota"); }, "Nina Iota", "Maria Theta"},
    };
    for (const Case& c : cases) {
        c.make();
        const std::string page = server.AnswerTo(kGet);
        EXPECT_NE(page.find(c.shown), std::string::npos) << c.change << "\n" << page;
        EXPECT_EQ(page.find(c.absent), std::string::npos) << c.change << "\n" << page;
        // Asking again with no change between must give the same bytes, head included.
        EXPECT_EQ(server.AnswerTo(kGet), page) << c.change;
    }
}

} // namespace
} // namespace alt::cli
