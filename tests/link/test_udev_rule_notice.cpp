// Where the no-adapter box sends the user for the udev rule: by where the program runs from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/texts.h"
#include "link/udev_rule_notice.h"

namespace alt::link {
namespace {

namespace fs = std::filesystem;

// PREFIX/bin with the rule the package installed into PREFIX/lib/udev/rules.d, under a fresh folder.
class InstalledPrefix : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test its own folder: suites run side by side start within the same millisecond, so the
        // test library's seed (taken from the clock) can be the same for two of them.
        prefix_ = fs::temp_directory_path() / ("altimetr-udev-" + std::to_string(std::random_device{}()) +
                                               "-" + std::to_string(std::random_device{}()));
        fs::create_directories(prefix_ / "bin");
        fs::create_directories(prefix_ / "lib/udev/rules.d");
        std::ofstream(prefix_ / "lib/udev/rules.d" / kUdevRuleName) << "# rule\n";
    }
    void TearDown() override { fs::remove_all(prefix_); }
    fs::path prefix_;
};

TEST_F(InstalledPrefix, TheInstalledRuleIsNamedWhereItIsAndNotToBeInstalledAgain) {
    const UdevRule rule = FindUdevRule((prefix_ / "bin").string());
    EXPECT_EQ(rule.path, (prefix_ / "lib/udev/rules.d" / kUdevRuleName).string());
    EXPECT_TRUE(rule.installed);
    for (const Language language : kLanguages) {
        const std::string text = NoAdapterNotice((prefix_ / "bin").string()).Text(language);
        EXPECT_EQ(text, std::string(text::NoAdapterFound.Pick(language)) + "\n" +
                            text::NoAdapterFix.Pick(language) + "\n" +
                            text::NoAdapterRuleInstalled.Pick(language) + rule.path);
        EXPECT_EQ(text.find("packaging/"), std::string::npos);
    }
}

TEST_F(InstalledPrefix, ElsewhereTheRuleIsTheSourceTreesToInstall) {
    fs::remove(prefix_ / "lib/udev/rules.d" / kUdevRuleName);
    const struct {
        std::string folder;
        std::string path;
    } cases[] = {
        // Run from the build tree: the source tree's rule, by its full path.
        {std::string(ALTIMETR_BINARY_DIR) + "/src/app",
         std::string(ALTIMETR_SOURCE_DIR) + "/packaging/70-altimetr-ft201x.rules"},
        {std::string(ALTIMETR_BINARY_DIR) + "/tests/../src/app",
         std::string(ALTIMETR_SOURCE_DIR) + "/packaging/70-altimetr-ft201x.rules"},
        // Installed without the rule, or nowhere known: as the README names it.
        {(prefix_ / "bin").string(), "packaging/70-altimetr-ft201x.rules"},
        {"", "packaging/70-altimetr-ft201x.rules"},
    };
    for (const auto& c : cases) {
        const UdevRule rule = FindUdevRule(c.folder);
        EXPECT_EQ(rule.path, c.path) << c.folder;
        EXPECT_FALSE(rule.installed) << c.folder;
        EXPECT_EQ(NoAdapterNotice(c.folder).Text(Language::English),
                  std::string(text::NoAdapterFound.Pick(alt::Language::English)) + "\n" +
                      text::NoAdapterFix.Pick(alt::Language::English) + "\n" +
                      text::NoAdapterRuleToInstall.Pick(alt::Language::English) + c.path);
    }
}

TEST(RunningProgramFolder, IsTheTestProgramsOwn) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(RunningProgramFolder()) / "test_link"));
}

} // namespace
} // namespace alt::link
