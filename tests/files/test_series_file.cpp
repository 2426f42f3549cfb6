// A series from any logger: what is read, what is refused with which line, and that nothing unbounded
// is ever held.
#include "files/series_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
// Lets the fixture call ::getpid() on both platforms. It has to follow process.h, or the
// declarations in that header would be renamed too.
#define getpid _getpid
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

namespace alt::files {
namespace {

namespace fs = std::filesystem;

// Turns text into a file and reads it back as a series. Read writes the given content to one fixed
// name and hands it to ReadSeriesFile, whose result holds either values in whole centimetres or a
// problem with its line number and a shortened echo. The tests go from accepted notations to
// refused lines, then the limit on the number of values and paths that are no plain files.
// CutForEcho, which shortens text by characters, is tested directly at the end.
class SeriesFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-series-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    SeriesFile Read(const std::string& content, std::size_t maxValues = kMaxSeriesValues) {
        const fs::path file = dir_ / "series.txt";
        // Each call overwrites the same file, and the temporary stream closes it before the read
        // begins.
        std::ofstream(file, std::ios::binary) << content;
        return ReadSeriesFile(file.string(), maxValues);
    }

    fs::path dir_;
};

TEST_F(SeriesFileTest, ReadsTheExportsFormatAndEveryDecimalMark) {
    // Metres in, centimetres out: 12.5 becomes 1250 and 1e2 becomes 10000. The blank line adds no
    // value, blanks around a number are ignored, both limits of 100000 are themselves allowed, and
    // the last line needs no line end.
    const SeriesFile s = Read("0,0\r\n12.5\r\n\r\n  -3.25 \t\n+7\n100000\n-100000\n1e2");
    ASSERT_EQ(s.problem, SeriesProblem::None);
    EXPECT_EQ(s.centimetres, (std::vector<int32_t>{0, 1250, -325, 700, 10000000, -10000000, 10000}));
}

TEST_F(SeriesFileTest, RefusesWithTheLineAndAShortEcho) {
    const std::string longLine(50000, 'x'); // no line end at all: refused once it is too long
    // Lines count from 1, and an empty series reports 0. 1e308 is a number, so it is out of range,
    // not a bad line; 100000.01 is one centimetre too far. The 5000 zeros have the value 0 but are
    // refused for their length.
    const struct {
        std::string content;
        SeriesProblem problem;
        std::size_t line;
        std::string echo;
    } cases[] = {
        {"", SeriesProblem::Empty, 0, ""},
        {"\n \n\t\r\n", SeriesProblem::Empty, 0, ""},
        {"1\n2\nabc\n4\n", SeriesProblem::BadLine, 3, "abc"},
        {"1\nnan\n", SeriesProblem::BadLine, 2, "nan"},
        {"1\n1e308\n", SeriesProblem::OutOfRange, 2, "1e308"},
        {"100000.01\n", SeriesProblem::OutOfRange, 1, "100000.01"},
        {"-100000.01\n", SeriesProblem::OutOfRange, 1, "-100000.01"},
        {"5\n" + longLine, SeriesProblem::BadLine, 2, std::string(kEchoCharacters, 'x') + "..."},
        {std::string(5000, '0') + "\n", SeriesProblem::BadLine, 1, std::string(kEchoCharacters, '0') + "..."},
    };
    for (const auto& c : cases) {
        const SeriesFile s = Read(c.content);
        EXPECT_EQ(s.problem, c.problem) << c.content.substr(0, 40);
        EXPECT_EQ(s.line, c.line) << c.content.substr(0, 40);
        EXPECT_EQ(s.echo, c.echo) << c.content.substr(0, 40);
    }
}

TEST_F(SeriesFileTest, StopsAtTheMostValuesAllowed) {
    // Exactly as many values as allowed is fine, and the final line end does not count as another.
    // Only a fourth value goes over.
    EXPECT_EQ(Read("1\n2\n3\n", 3).problem, SeriesProblem::None);
    const SeriesFile s = Read("1\n2\n3\n4\n", 3);
    EXPECT_EQ(s.problem, SeriesProblem::TooLong);
}

TEST_F(SeriesFileTest, WhatIsNoRegularFileIsRefusedAtOnce) {
#ifdef _WIN32
    EXPECT_EQ(ReadSeriesFile("NUL").problem, SeriesProblem::NotRegularFile);
#else
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a reader
    // that opened it that way would hang the test, not fail it.
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadSeriesFile(fifo.string()).problem, SeriesProblem::NotRegularFile); // no writer: no wait
    EXPECT_EQ(ReadSeriesFile("/dev/zero").problem, SeriesProblem::NotRegularFile);
#endif
    EXPECT_EQ(ReadSeriesFile(dir_.string()).problem, SeriesProblem::NotRegularFile);
    // A missing path has its own answer, apart from one that exists but is the wrong kind.
    EXPECT_EQ(ReadSeriesFile((dir_ / "missing").string()).problem, SeriesProblem::CannotOpen);
}

TEST(CutForEcho, CountsCharactersNotBytes) {
    EXPECT_EQ(CutForEcho("short"), "short");
    EXPECT_EQ(CutForEcho(std::string(80, 'a')), std::string(80, 'a'));
    // The dots come on top of the 80 characters, so this result is 83 long.
    EXPECT_EQ(CutForEcho(std::string(81, 'a')), std::string(80, 'a') + "...");
    std::string polish;
    for (int i = 0; i < 81; ++i)
        polish += "ż";
    // 81 letters of two bytes are 162 bytes; 80 of them are 160. A cut by bytes would keep only 40
    // letters.
    EXPECT_EQ(CutForEcho(polish), polish.substr(0, 160) + "...");
    // Bytes that are no UTF-8 still count, at most four to a character.
    EXPECT_EQ(CutForEcho(std::string(1000, '\x80'), 2), std::string(8, '\x80') + "...");
}

} // namespace
} // namespace alt::files
