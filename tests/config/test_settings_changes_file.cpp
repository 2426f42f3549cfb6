// The settings backup file: what it holds, that loading goes through the field rules as typing does,
// that another model's file or no settings file at all is refused with a message, and that nothing
// reaches the altimeter by loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "commands/prompts_observer.h"
#include "commands/settings_backup.h"
#include "config/settings_changes.h"
#include "config/settings_read.h"
#include "config_bench.h"
#include "core/language.h"
#include "files/settings_file.h"

using namespace alt;
using namespace alt::config;

namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-settings-file-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // A form as a read of a Brakkor left it.
    static void ReadBrakkor(test::DeviceBench& bench) {
        bench.Script(4500, 24, 205, 60);
        bench.device.answers['D'] = test::AnswerD(120, 0, 205, 24);
        bench.device.answers['6'] = test::Answer6(3000, 0, 0); // the igniter off: the timer stays
        ASSERT_TRUE(bench.adapter.AdapterEnsureOpen().Ok());
        ASSERT_TRUE(ReadDeviceSettings(bench.adapter, bench.form).Ok());
        bench.form.Activate();
    }

    fs::path dir_;
};

TEST_F(SettingsFileTest, SavedFileHoldsEveryFieldTheListsAndTheIdentityAndLoadsBack) {
    test::DeviceBench source;
    ReadBrakkor(source);
    ASSERT_TRUE(commands::SaveSettingsFile(Path("brakkor.json"), source.form));

    const auto file = files::ReadSettingsFile(Path("brakkor.json"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->model, "Brakkor");
    EXPECT_EQ(file->serial, 4500);
    EXPECT_EQ(file->firmware, source.form.Text(Field::Edit_Wersja));
    EXPECT_FALSE(file->date.empty());
    EXPECT_EQ(file->fields.size(), static_cast<std::size_t>(kFieldCount));
    EXPECT_EQ(file->sampling.index, source.form.ComboBox_ImPomiarow.selected);
    EXPECT_EQ(file->zeroing.text, "Yes");
    EXPECT_EQ(files::DecodeSettingsFile(files::EncodeSettingsFile(*file)), file);

    // Loaded into the form of another Brakkor (the Polish dialog) whose fields differ.
    test::DeviceBench target(Language::Polish);
    ReadBrakkor(target);
    target.form.SetText(Field::E_NrZaw, "55");
    target.form.ComboB_Zer.selected = 0;
    const std::size_t framesBefore = target.device.frames.size();
    EXPECT_EQ(commands::LoadSettingsFile(Path("brakkor.json"), target.form),
              commands::SettingsFileLoad::Loaded);
    EXPECT_EQ(target.device.frames.size(), framesBefore); // nothing is sent
    EXPECT_EQ(target.form.Text(Field::E_NrZaw), source.form.Text(Field::E_NrZaw));
    EXPECT_EQ(target.form.Text(Field::E_Dether_Timer), "120");
    EXPECT_EQ(target.form.ComboB_Zer.selected, 1); // "Yes" found as "Tak"
    EXPECT_TRUE(target.prompts.messages.empty());
}

// An edited file goes through the rules: out-of-range values are reported and replaced as typing would,
// and two timers of the Brakkor keep only the last one given.
TEST_F(SettingsFileTest, LoadingAnEditedFileFollowsTheFieldRules) {
    test::DeviceBench bench;
    ReadBrakkor(bench);
    files::SettingsFile file = commands::SettingsFileOf(bench.form);
    for (auto& [name, text] : file.fields) {
        if (name == "E_Poziom") text = "500";
        if (name == "E_CzasOp") text = "3";
        if (name == "E_NrSer") text = "1"; // read-only: never loaded
    }
    file.sampling = {99, "nonsense"};
    const int sampling = bench.form.ComboBox_ImPomiarow.selected;
    EXPECT_EQ(commands::ApplySettingsFile(file, bench.form), commands::SettingsFileLoad::Loaded);
    EXPECT_EQ(bench.form.Text(Field::E_Poziom), "200");
    EXPECT_EQ(bench.form.Text(Field::E_CzasOp), "10");
    EXPECT_EQ(bench.form.Text(Field::E_NrSer), "4500");
    EXPECT_EQ(bench.form.ComboBox_ImPomiarow.selected, sampling); // no such item: left as it was, and told
    // Each box names what it is about: no field has the focus while a file loads.
    EXPECT_EQ(bench.prompts.Texts(),
              (std::vector<std::string>{"Too large value\nHeight Trigger (0…200): 500 → 200",
                                        "Too little value\nDelay (10…600): 3 → 10",
                                        std::string(text::SettingsFileNoItem.Pick(alt::Language::English)) +
                                            "\nSampling: 99 \"nonsense\""}));
}

// Values the read had to replace are marked in the backup; loading it leaves them out, by name, unless
// the caller gives those fields again.
TEST_F(SettingsFileTest, ValuesMadeUpAtTheReadAreMarkedAndNotLoadedUnlessGivenAgain) {
    test::DeviceBench source;
    ReadBrakkor(source);
    source.form.SetText(Field::E_NrZaw, "9999");
    source.form.readReplacements = {{Field::E_NrZaw, "12000", "9999"}};
    ASSERT_TRUE(commands::SaveSettingsFile(Path("made-up.json"), source.form));
    const auto file = files::ReadSettingsFile(Path("made-up.json"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->replaced, (std::vector<std::pair<std::string, std::string>>{{"E_NrZaw", "12000"}}));

    test::DeviceBench target;
    ReadBrakkor(target);
    target.form.SetText(Field::E_NrZaw, "55");
    EXPECT_EQ(commands::ApplySettingsFile(*file, target.form), commands::SettingsFileLoad::Loaded);
    EXPECT_EQ(target.form.Text(Field::E_NrZaw), "55");
    EXPECT_EQ(
        target.prompts.Texts(),
        (std::vector<std::string>{std::string(text::SettingsFileReplacedValues.Pick(alt::Language::English)) +
                                  "\nCompetitor No.: 12000 → 9999"}));

    target.prompts.Clear();
    EXPECT_EQ(commands::ApplySettingsFile(*file, target.form, {"E_NrZaw"}),
              commands::SettingsFileLoad::Loaded);
    EXPECT_EQ(target.form.Text(Field::E_NrZaw), "55"); // the caller's own value goes in next
    EXPECT_TRUE(target.prompts.messages.empty());
}

TEST_F(SettingsFileTest, AnotherModelOrNoSettingsFileIsRefusedInBothLanguages) {
    for (const Language language : kLanguages) {
        test::DeviceBench bench(language);
        ReadBrakkor(bench);
        files::SettingsFile file = commands::SettingsFileOf(bench.form);
        file.model = "Q2B";
        for (auto& [name, text] : file.fields)
            if (name == "E_NrZaw") text = "1234";
        ASSERT_TRUE(files::WriteSettingsFile(Path("q2b.json"), file));
        std::ofstream(Path("junk.json")) << "{\"kind\": \"altimetr-settings\", \"version\": 1, \"model\": 5}";
        const std::string before = bench.form.Text(Field::E_NrZaw);

        EXPECT_EQ(commands::LoadSettingsFile(Path("q2b.json"), bench.form),
                  commands::SettingsFileLoad::OtherModel);
        EXPECT_EQ(commands::LoadSettingsFile(Path("junk.json"), bench.form),
                  commands::SettingsFileLoad::Unreadable);
        EXPECT_EQ(commands::LoadSettingsFile(Path("missing.json"), bench.form),
                  commands::SettingsFileLoad::Unreadable);
        EXPECT_EQ(bench.form.Text(Field::E_NrZaw), before);
        ASSERT_EQ(bench.prompts.messages.size(), 3u);
        EXPECT_EQ(bench.prompts.messages[0].text,
                  std::string(text::SettingsFileOtherModel.Pick(language)) + "Q2B");
        EXPECT_EQ(bench.prompts.messages[1].text,
                  text::SettingsFileInvalid.Pick(language) + Path("junk.json"));
    }
}

TEST_F(SettingsFileTest, AFileThatCannotBeWrittenIsTold) {
    test::DeviceBench bench;
    ReadBrakkor(bench);
    const std::string path = (dir_ / "missing" / "x.json").string();
    EXPECT_FALSE(commands::SaveSettingsFile(path, bench.form));
    EXPECT_EQ(bench.prompts.Texts().back(), "Cannot write file " + path);
}

} // namespace
