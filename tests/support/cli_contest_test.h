#pragma once
// A test of altimetr-cli on a contest folder of its own: a scratch folder per test (named by the suite,
// the process and the test) holding an empty "contest", removed afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"

namespace alt::testing {

class CliContestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ =
            std::filesystem::temp_directory_path() / ("altimetr-" + std::string(test->test_suite_name()) +
                                                      "-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "contest");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    CliResult Run(const std::string& args) { return RunCli(args, CliRun(dir_.string())); }
    std::string Contest() const { return (dir_ / "contest").string(); }

    std::filesystem::path dir_;
};

} // namespace alt::testing
