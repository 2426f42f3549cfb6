// altimetr-cli's device commands against the virtual altimeter and its faulty profiles, as a script
// sees them: output, files and exit status.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/settings_fields.h"

#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;

using Result = alt::testing::CliResult;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CliDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-device-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Standard input is /dev/null: a question is answered no unless --yes.
    Result Run(const std::string& args) {
        return alt::testing::RunCli(args, alt::testing::CliRun(dir_.string()));
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// The virtual altimeter's stream stops after 3000 bytes: the silence ends it in seconds, nothing is
// saved and the exit status is 1, unless --keep-partial, which saves with a warning.
TEST_F(CliDevice, IncompleteTransferIsNotSavedUnlessKeptOnPurpose) {
    const Result refused = Run("read --simulator=cut-off -o " + Path("cut.alt"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Incomplete transfer — no end mark"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty());
    EXPECT_FALSE(fs::exists(Path("cut.alt")));
    // Standard error is no terminal here: no progress lines at all.
    EXPECT_EQ(refused.err.find('%'), std::string::npos) << refused.err;

    const Result kept = Run("read --simulator=cut-off --keep-partial -o " + Path("cut.alt"));
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(fs::file_size(Path("cut.alt")), 3000u);
    EXPECT_NE(kept.err.find("Warning: the incomplete transfer was saved to " + Path("cut.alt")),
              std::string::npos)
        << kept.err;
}

// The altimeter holds no new flight: the flight is read and saved all the same (exit 0), and the command
// line says so as a warning with what it did, never as the window's error box.
TEST_F(CliDevice, ThePreviousFlightIsAWarningThatSaysWhatWasSaved) {
    const Result saved = Run("read --simulator=old-flight -o " + Path("old.alt"));
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_TRUE(fs::exists(Path("old.alt")));
    EXPECT_EQ(saved.err.find("Altimeter - error"), std::string::npos) << saved.err;
    EXPECT_NE(saved.err.find("Warning: no new measurement in the altimeter, this is the reading of the "
                             "previous flight; saved: " +
                             Path("old.alt") + "\n"),
              std::string::npos)
        << saved.err;
    const Result shown = Run("read --simulator=old-flight");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.err.find("previous flight; not saved (no -o)"), std::string::npos) << shown.err;
    const Result polish = Run("--lang pl read --simulator=old-flight");
    EXPECT_NE(polish.err.find("Uwaga: w altimetrze nie ma nowego pomiaru"), std::string::npos) << polish.err;
    EXPECT_EQ(polish.err.find("Altimetr - problem"), std::string::npos) << polish.err;
}

// Ctrl+C while the flight streams: exit status 130, no file, the message on standard error.
TEST_F(CliDevice, InterruptStopsTheDownloadWithoutAFile) {
    const std::string out = Path("long.alt");
    // The long flight streams for about five seconds on the virtual altimeter's wire. Ctrl+C comes well
    // into it: on a busy machine the program may take more than a second to reach the stream.
    const Result r = alt::testing::RunCli(
        "read --simulator=long -o " + out,
        alt::testing::CliRun(dir_.string()).InterruptAfter(std::chrono::milliseconds(3000)));
    EXPECT_EQ(r.status, 130) << "-1: ended by the signal itself";
    EXPECT_FALSE(fs::exists(out));
    EXPECT_NE(r.err.find("Download cancelled"), std::string::npos) << r.err;
}

TEST_F(CliDevice, SettingsSetRefusesBeforeWritingAndNamesWhy) {
    // A value outside its range: the range in words, nothing read or written.
    const Result range = Run("settings set E_NrZaw=-1 --simulator --yes");
    EXPECT_EQ(range.status, 1);
    EXPECT_NE(range.err.find("Value outside the allowed range: E_NrZaw=-1 (0…9999)"), std::string::npos)
        << range.err;
    EXPECT_EQ(range.err.find("Too large value"), std::string::npos);

    // The altimeter's own values failed the rules: nothing written unless those fields are given.
    const Result garbage = Run("settings set E_NrZaw=7 --simulator=garbage-settings --yes");
    EXPECT_EQ(garbage.status, 1);
    EXPECT_NE(garbage.err.find("Nothing written: values read from the altimeter failed the field rules"),
              std::string::npos)
        << garbage.err;
    EXPECT_NE(garbage.err.find("E_Poziom (Height Trigger: 300 → 200)"), std::string::npos) << garbage.err;
    EXPECT_EQ(garbage.err.find("E_NrZaw ("), std::string::npos) << garbage.err;
    const Result given = Run("settings set E_NrZaw=7 E_Poziom=50 --simulator=garbage-settings --yes");
    EXPECT_EQ(given.status, 0) << given.err;
}

// The altimeter acknowledges the competitor frame but does not keep it: the read-back names the field.
TEST_F(CliDevice, SettingsSetReadsBackAndFailsWhenTheAltimeterDidNotStoreThem) {
    const Result ok = Run("settings set E_NrZaw=12 --simulator --yes");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.err.find("Competitor No.: 101 → 12"), std::string::npos) << ok.err;
    const Result forgotten = Run("settings set E_NrZaw=12 --simulator=forgetful --yes");
    EXPECT_EQ(forgotten.status, 1);
    EXPECT_NE(forgotten.err.find("The altimeter did not store the settings: Competitor No."),
              std::string::npos)
        << forgotten.err;
    EXPECT_EQ(forgotten.err.find("Setup & Reset OK"), std::string::npos);
    // Without --yes and nobody to answer, nothing is written.
    const Result unasked = Run("settings set E_NrZaw=12 --simulator");
    EXPECT_EQ(unasked.status, 1);
    EXPECT_NE(unasked.err.find("not confirmed; nothing sent"), std::string::npos);
}

// The English names stand for the same fields and lists; messages keep the name as it was given.
TEST_F(CliDevice, SettingsSetTakesEnglishFieldNames) {
    const Result ok =
        Run("settings set competitor=117 trigger-level=40 sampling=3 zeroing=No --simulator --yes");
    EXPECT_EQ(ok.status, 0) << ok.err;
    for (const char* line :
         {"E_NrZaw: 117\n", "E_Poziom: 40\n", "ComboBox_ImPomiarow: 15 mes/sek\n", "ComboB_Zer: No\n"})
        EXPECT_NE(ok.out.find(line), std::string::npos) << line << ok.out;
    EXPECT_NE(ok.err.find("Competitor No.: 101 → 117"), std::string::npos) << ok.err;

    const Result range = Run("settings set competitor=10000 --simulator --yes");
    EXPECT_EQ(range.status, 1);
    EXPECT_NE(range.err.find("Value outside the allowed range: competitor=10000 (0…9999)"), std::string::npos)
        << range.err;
    const Result readOnly = Run("settings set serial-number=5 --simulator --yes");
    EXPECT_EQ(readOnly.status, 2);
    EXPECT_NE(readOnly.err.find("serial-number is read-only"), std::string::npos) << readOnly.err;
    const Result unknown = Run("settings set competitors=5 --simulator --yes");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown field competitors"), std::string::npos) << unknown.err;
}

// Every settable field of the field table, by both names, in --help, the man page and the completion.
TEST_F(CliDevice, FieldNamesAreListedInHelpManPageAndCompletion) {
    const std::string help = Run("settings --help").out;
    const std::string man = ReadAll(ALTIMETR_SOURCE_DIR "/docs/altimetr-cli.1");
    const std::string completion = ReadAll(ALTIMETR_SOURCE_DIR "/packaging/altimetr-cli.bash-completion");
    ASSERT_FALSE(man.empty() || completion.empty());
    const auto roff = [](std::string name) { // a hyphen is written \- in a man page
        for (std::size_t at = name.find('-'); at != std::string::npos; at = name.find('-', at + 2))
            name.replace(at, 1, "\\-");
        return name;
    };
    std::vector<std::pair<std::string, std::string>> names;
    for (const alt::SettingsFieldNames& field : alt::SettingsFieldTable())
        if (!field.readOnly) names.emplace_back(field.control, field.english);
    for (const alt::SettingsListNames& list : {alt::kSamplingList, alt::kZeroingList})
        names.emplace_back(list.control, list.english);
    for (const auto& [control, english] : names) {
        EXPECT_NE(help.find(control + " or " + english), std::string::npos) << english << "\n" << help;
        EXPECT_NE(man.find(roff(english)), std::string::npos) << english;
        EXPECT_NE(completion.find(" " + english + "="), std::string::npos) << english;
        EXPECT_NE(completion.find(" " + control + "="), std::string::npos) << control;
    }
}

TEST_F(CliDevice, SettingsSavedToAFileAndSetFromIt) {
    const Result saved = Run("settings --simulator --save " + Path("tellim.json"));
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string json = ReadAll(Path("tellim.json"));
    for (const char* key : {"\"model\": \"Tellim\"", "\"serial\": 2345", "\"E_NrZaw\": \"101\"",
                            "\"ComboBox_ImPomiarow\"", "\"ComboB_Zer\"", "\"date\""})
        EXPECT_NE(json.find(key), std::string::npos) << key << "\n" << json;

    const Result set = Run("settings set --from " + Path("tellim.json") + " --simulator --yes");
    EXPECT_EQ(set.status, 0) << set.err;
    const Result other = Run("settings set --from " + Path("tellim.json") + " --simulator=brakkor --yes");
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("The file holds the settings of another altimeter model: Tellim"),
              std::string::npos)
        << other.err;
    // A model name edited into a terminal escape reaches the terminal as visible text.
    std::string forged = json;
    forged.replace(forged.find("\"Tellim\""), 8, "\"Tel\\u001b[2Jlim\"");
    std::ofstream(Path("forged.json")) << forged;
    const Result escaped = Run("settings set --from " + Path("forged.json") + " --simulator=brakkor --yes");
    EXPECT_EQ(escaped.status, 1);
    EXPECT_EQ(escaped.err.find('\x1b'), std::string::npos) << escaped.err;
    EXPECT_NE(escaped.err.find("Tel\\x1b[2Jlim"), std::string::npos) << escaped.err;
    std::ofstream(Path("junk.json")) << "not json";
    const Result junk = Run("settings set --from " + Path("junk.json") + " --simulator --yes");
    EXPECT_EQ(junk.status, 1);
    EXPECT_NE(junk.err.find("This is not an altimeter settings file: "), std::string::npos) << junk.err;
}

TEST_F(CliDevice, SetupDefaultAsksTheQuestionFirst) {
    const Result unasked = Run("setup-default --simulator");
    EXPECT_EQ(unasked.status, 1);
    EXPECT_NE(
        unasked.err.find("Restore factory settings? The competitor number, trigger level and delay will be "
                         "overwritten. [y/N]"),
        std::string::npos)
        << unasked.err;
    EXPECT_NE(unasked.err.find("not confirmed; nothing sent"), std::string::npos);
    EXPECT_EQ(Run("setup-default --simulator --yes").status, 0);
}

} // namespace
