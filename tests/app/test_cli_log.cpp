// The log a judge sends: what --log-level, ALTIMETR_LOG and --log make altimetr-cli write, and where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;

using Result = alt::testing::CliResult;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class CliLog : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-log-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    Result Run(const std::string& args, std::optional<std::string> variable = std::nullopt,
               const std::string& language = "en") {
        alt::testing::CliRun run(dir_.string());
        run.language = language;
        if (variable) run.LogVariable(*variable);
        return alt::testing::RunCli(args, run);
    }

    // A contest folder with one flight read from the virtual altimeter.
    std::string Contest() {
        const std::string folder = (dir_ / "contest").string();
        EXPECT_EQ(Run("contest new " + folder + " --name Cup").status, 0);
        const Result read = Run("read --simulator --contest " + folder + " --round 1");
        EXPECT_EQ(read.status, 0) << read.err;
        return folder;
    }

    fs::path dir_;
};

TEST_F(CliLog, WordsNotUnderstoodAreAUsageErrorInTheRunsLanguage) {
    const struct {
        std::string args;
        std::optional<std::string> variable;
        const char* language;
        const char* says;
    } cases[] = {
        {"--log-level bogus verify .", std::nullopt, "en",
         "--log-level: log words not understood: \"bogus\""},
        {"--log-level contest=loud verify .", std::nullopt, "pl",
         "--log-level: nie rozumiem słów dziennika: \"contest=loud\"; podaj KATEGORIA=POZIOM"},
        {"verify .", "all=xx", "en", "ALTIMETR_LOG: log words not understood: \"all=xx\""},
        {"verify .", "disk=info", "pl", "ALTIMETR_LOG: nie rozumiem słów dziennika: \"disk=info\""},
        // The option wins over the variable, a wrong one too.
        {"--log-level ui=sometimes verify .", "all=info", "en", "not understood: \"ui=sometimes\""},
        {"verify . --log-level", std::nullopt, "en", "missing value for --log-level"},
        {"verify . --log", std::nullopt, "en", "missing value for --log"},
        {"--log= verify .", std::nullopt, "en", "--log needs a file name"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args, c.variable, c.language);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_TRUE(Has(r.err, c.says)) << c.args << "\n" << r.err;
    }
    const Result listed = Run("--log-level link=loud verify .");
    EXPECT_TRUE(Has(listed.err,
                    "categories: link, config, contest, files, update, ui, all; levels: off, error, "
                    "warning, info, debug, trace"))
        << listed.err;
}

TEST_F(CliLog, ARunWritesTheLinesOfItsCategoriesIntoTheFile) {
    const std::string folder = Contest();
    const fs::path log = dir_ / "run.log";
    const Result r = Run("--log-level contest=info,files=debug --log " + log.string() + " publish " + folder);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string text = ReadAll(log);
    EXPECT_TRUE(Has(text, " contest info: contest folder " + folder + "\n")) << text;
    EXPECT_TRUE(Has(text, " contest info: journal of " + folder + ": published added\n")) << text;
    EXPECT_TRUE(Has(text, " files debug: read R1_")) << text;
    // contest=info: not the contest's debug lines; no other category.
    EXPECT_FALSE(Has(text, "contest debug")) << text;
    EXPECT_FALSE(Has(text, " link ")) << text;
}

TEST_F(CliLog, TheVariableTurnsTheLogOnAndTheOptionWins) {
    const std::string folder = Contest();
    const Result byVariable = Run("publish " + folder, "contest=debug");
    ASSERT_EQ(byVariable.status, 0) << byVariable.err;
    EXPECT_TRUE(Has(byVariable.err, " contest debug: read contest.json (")) << byVariable.err;
    EXPECT_FALSE(Has(byVariable.err, " files ")) << byVariable.err;

    const Result byOption = Run("--log-level files=debug publish " + folder, "contest=debug");
    ASSERT_EQ(byOption.status, 0) << byOption.err;
    EXPECT_TRUE(Has(byOption.err, " files debug: read R1_")) << byOption.err;
    EXPECT_FALSE(Has(byOption.err, " contest ")) << byOption.err;
}

TEST_F(CliLog, NothingIsWrittenWhenTheLogIsOff) {
    const std::string folder = Contest();
    for (const auto& [args, variable] :
         {std::pair<std::string, std::optional<std::string>>{"publish " + folder, {}},
          {"publish " + folder, ""},
          {"--log-level all=off publish " + folder, "all=trace"}}) {
        const Result r = Run(args, variable);
        EXPECT_EQ(r.status, 0) << args << r.err;
        EXPECT_EQ(r.err, "") << args;
    }
    // --log FILE alone is the protocol log: a command that talks to no altimeter writes nothing there.
    const fs::path log = dir_ / "quiet.log";
    ASSERT_EQ(Run("publish " + folder + " --log " + log.string()).status, 0);
    EXPECT_EQ(ReadAll(log), "");
}

TEST_F(CliLog, TheLinksMostDetailedLevelIsTheProtocolLog) {
    // link=trace without --log: the frames on standard error, in the protocol log's own form.
    const Result trace = Run("--log-level link=trace read --simulator -o " + (dir_ / "a.alt").string());
    ASSERT_EQ(trace.status, 0) << trace.err;
    EXPECT_TRUE(Has(trace.err, "# altimeter protocol log opened ")) << trace.err;
    EXPECT_TRUE(Has(trace.err, " ## adapter sim\n")) << trace.err;
    EXPECT_TRUE(Has(trace.err, " -> ")) << trace.err;
    EXPECT_TRUE(Has(trace.err, " link info: download started\n")) << trace.err;

    // One level less: what happened, without the frames.
    const Result info = Run("--log-level link=info read --simulator -o " + (dir_ / "b.alt").string());
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(Has(info.err, " link info: download: ")) << info.err;
    EXPECT_FALSE(Has(info.err, " -> ")) << info.err;
    EXPECT_FALSE(Has(info.err, "protocol log")) << info.err;

    // --log FILE alone: the protocol log as it always was, and none of the other lines.
    const fs::path log = dir_ / "protocol.log";
    ASSERT_EQ(Run("read --simulator -o " + (dir_ / "c.alt").string() + " --log " + log.string()).status, 0);
    const std::string text = ReadAll(log);
    EXPECT_EQ(text.rfind("# altimeter protocol log opened ", 0), 0u) << text;
    EXPECT_TRUE(Has(text, " -> ")) << text;
    EXPECT_FALSE(Has(text, " link info")) << text;
}

TEST_F(CliLog, EachLayerSaysItsMainPoints) {
    const std::string flight = (dir_ / "f.alt").string();
    ASSERT_EQ(Run("read --simulator -o " + flight).status, 0);
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--log-level link=info read --simulator -o " + (dir_ / "g.alt").string(), " link info: download: "},
        {"--log-level link=info reset --simulator --yes", " link info: zeroing acknowledged"},
        {"--log-level config=info settings --simulator", " config info: settings read: serial "},
        {"--log-level files=debug info " + flight, " files debug: read f.alt ("},
        {"--log-level files=warning info " + dir_.string(), " files warning: not a regular file: "},
        // Nothing listens on port 1: the check fails at once, and its line names the host alone.
        {"--log-level update=info check-update --site http://judge:secret@127.0.0.1:1/x",
         " update info: version check at 127.0.0.1\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_TRUE(Has(r.err, c.says)) << c.args << "\n" << r.err;
        const std::string logged = r.err.substr(0, r.err.find("Cannot fetch"));
        EXPECT_FALSE(Has(logged, "secret")) << c.args << "\n" << r.err;
    }
}

} // namespace
