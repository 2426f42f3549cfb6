// altimetr-cli in a made-up third language (--lang xx, the English texts in capitals): the contest table,
// a flight's report and the errors keep no word that the Polish or the English run words differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/language.h"
#include "support/capitals_language.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using alt::testing::CliResult;
using alt::testing::CliRun;

// The words of `text` without a digit (times and numbers are data).
std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        if (std::none_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
            words.insert(word);
    return words;
}

// The words of the Polish and of the English output that the other has not, found in `shown`: what the
// output says in a language rather than in the fixed form both share (the terminal table's English headings,
// the report's labels).
std::vector<std::string> WordsLeftIn(const std::string& shown, const std::string& polish,
                                     const std::string& english) {
    const std::set<std::string> pl = Words(polish), en = Words(english), xx = Words(shown);
    std::vector<std::string> left;
    for (const auto& [one, other] : {std::pair{&pl, &en}, std::pair{&en, &pl}})
        for (const std::string& word : *one)
            if (!other->count(word) && xx.count(word)) left.push_back(word);
    return left;
}

class CliThirdLanguage : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-third-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "contest");
    }
    void TearDown() override { fs::remove_all(dir_); }

    CliResult Run(const std::string& program, const std::string& words, const std::string& language) {
        CliRun run(dir_.string());
        run.language = language;
        return alt::testing::RunProgram(program, alt::testing::SplitWords(words), run);
    }

    fs::path dir_;
};

TEST_F(CliThirdLanguage, TableReportAndErrorsSpeakTheInstalledLanguage) {
    // A contest of two flights, read by the shipped program.
    const std::string contest = (dir_ / "contest").string();
    ASSERT_EQ(Run(ALTIMETR_CLI, "read --simulator=default --contest " + contest + " --round 1", "en").status,
              0);
    ASSERT_EQ(Run(ALTIMETR_CLI, "read --simulator=noisy --contest " + contest + " --round 2", "en").status,
              0);
    std::string flight;
    for (const auto& entry : fs::directory_iterator(contest))
        if (entry.path().extension() == ".alt") flight = entry.path().string();
    ASSERT_FALSE(flight.empty());

    const struct {
        std::string words;
        int status;
    } cases[] = {
        {"table " + contest, 0},
        {"table " + contest + " --ranking", 0},
        {"table " + contest + " --round 2", 0},
        {"info " + flight, 0},
        {"info " + flight + " --stats", 0},
        {"info " + (dir_ / "missing.alt").string(), 1},
        {"table " + (dir_ / "no-contest").string(), 1},
    };
    for (const auto& c : cases) {
        const CliResult r = Run(ALTIMETR_CLI_CAPITALS, c.words, "xx");
        EXPECT_EQ(r.status, c.status) << c.words << "\n" << r.err;
        const CliResult polish = Run(ALTIMETR_CLI_CAPITALS, c.words, "pl");
        const CliResult english = Run(ALTIMETR_CLI_CAPITALS, c.words, "en");
        EXPECT_EQ(WordsLeftIn(r.out + r.err, polish.out + polish.err, english.out + english.err),
                  std::vector<std::string>{})
            << c.words << "\n"
            << r.out << r.err;
        // What the two languages word differently is worded in the third.
        if (polish.out + polish.err != english.out + english.err) {
            EXPECT_NE(r.out + r.err, english.out + english.err) << c.words;
        }
        // An error is told in the installed language alone.
        if (c.status != 0) {
            EXPECT_EQ(alt::testing::LowercaseWords(
                          r.err, {(dir_ / "missing.alt").string(), (dir_ / "no-contest").string()}),
                      std::vector<std::string>{})
                << r.err;
        }
    }
}

} // namespace
