// altimetr-cli's journal commands: the desk and operator named, verify's findings and exit status, the
// history in words, the sign-off and the head on the published page.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/json.h"
#include "support/cli_contest_test.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using Result = alt::testing::CliResult;

class CliJournal : public alt::testing::CliContestTest {
  protected:
    Result RunWords(const std::vector<std::string>& words) {
        return alt::testing::RunProgram(ALTIMETR_CLI, words, alt::testing::CliRun(dir_.string()));
    }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string FlightPath() const {
        for (const auto& entry : fs::directory_iterator(dir_ / "contest"))
            if (entry.path().extension() == ".alt") return entry.path().string();
        return {};
    }
};

TEST_F(CliJournal, ChangesNameTheirDeskAndOperatorAndVerifyAgreesUntilAHandEdit) {
    ::setenv("ALTIMETR_OPERATOR", "Kowalski", 1);
    Result r = Run("--desk Start read --simulator=default --contest " + Contest() + " --round 1");
    ::unsetenv("ALTIMETR_OPERATOR");
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run("flight " + FlightPath() + " --status void --reason cut");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string journal = Read(dir_ / "contest" / "journal.jsonl");
    const auto first = alt::ParseJson(journal.substr(0, journal.find('\n')));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("desk"), "Start");
    EXPECT_EQ(first->at("operator"), "Kowalski");
    EXPECT_NE(journal.find("\"desk\":\"unnamed\",\"operator\":\"unnamed\""), std::string::npos);

    r = Run("verify " + Contest());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("The folder agrees with its journal; entries: 2"), std::string::npos) << r.out;

    std::ofstream(FlightPath(), std::ios::app) << "x";
    r = Run("--lang pl verify " + Contest());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(fs::path(FlightPath()).filename().string() + ": plik lotu zmieniony"),
              std::string::npos)
        << r.out;
}

TEST_F(CliJournal, HistorySignOffAndThePublishedHead) {
    ASSERT_EQ(Run("read --simulator=default --contest " + Contest() + " --round 1").status, 0);
    ASSERT_EQ(Run("flight " + FlightPath() + " --competitor 9 --round 2 --reason swapped").status, 0);
    Result r = Run("history " + Contest() + " --competitor 9");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("correction of "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("reason: swapped"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("flight added"), std::string::npos) << r.out; // it was added for another number
    r = Run("history " + Contest() + " --json");
    ASSERT_EQ(r.status, 0);
    const auto list = alt::ParseJson(r.out);
    ASSERT_TRUE(list && list->is_array());
    EXPECT_EQ(list->size(), 2u);

    r = Run("table " + Contest());
    EXPECT_NE(r.out.find("Provisional results ("), std::string::npos) << r.out;
    EXPECT_EQ(Run("signoff " + Contest()).status, 2);
    r = RunWords({"signoff", Contest(), "--jury", "Nowak, Kowalska", "--protest-minutes", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Results signed off; journal head: "), std::string::npos);
    r = Run("table " + Contest());
    EXPECT_NE(r.out.find("Official results ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("jury: Nowak, Kowalska"), std::string::npos) << r.out;
    r = Run("flight " + FlightPath() + " --status valid");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("needs a reason"), std::string::npos) << r.err;

    ASSERT_EQ(Run("--lang pl publish " + Contest()).status, 0);
    std::string page = Read(dir_ / "contest" / "results.html");
    EXPECT_NE(page.find("<p class=\"official\">Wyniki oficjalne ("), std::string::npos) << page;
    EXPECT_NE(page.find("jury: Nowak, Kowalska"), std::string::npos);
    EXPECT_NE(page.find("protesty do "), std::string::npos);
    ASSERT_EQ(Run("flight " + FlightPath() + " --status valid --reason protest").status, 0);
    ASSERT_EQ(Run("publish " + Contest()).status, 0);
    page = Read(dir_ / "contest" / "results.html");
    EXPECT_NE(page.find("<p class=\"provisional\">Provisional results ("), std::string::npos) << page;
    EXPECT_NE(page.find("Changes since the last sign-off"), std::string::npos);
    EXPECT_NE(page.find("(jury decision); reason: protest"), std::string::npos) << page;
    EXPECT_NE(page.find("name=\"altimetr-journal-head\""), std::string::npos);
    EXPECT_EQ(Run("verify " + Contest()).status, 0);
    std::string edited = page;
    const std::size_t at = edited.find("content=\"", edited.find("altimetr-journal-head")) + 9;
    edited[at] = edited[at] == '0' ? '1' : '0';
    std::ofstream(dir_ / "contest" / "results.html", std::ios::binary) << edited;
    r = Run("verify " + Contest());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("results.html: "), std::string::npos) << r.out;
}

} // namespace
