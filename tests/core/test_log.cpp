// The program's log: its words, its level filter, and that it costs nothing when off.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"

namespace {

using alt::log::Category;
using alt::log::Level;

// Keeps in memory each line a Logger hands to its sink, so the tests can check both the text and
// the number of lines. The filter and line tests build Levels, pass them with this sink to a
// Logger, then either ask the logger directly or install it through ScopedLogger, where ALT_LOG
// finds it. The word tests need neither: they check only what ParseLevels makes of a string.
struct RecordingSink : alt::log::Sink {
    // Copies the view into a string of its own, because the caller's buffer need not outlive the
    // call.
    void Write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

TEST(LogWords, GoodWordsSetTheirCategoriesAndLeaveTheRestOff) {
    const struct {
        const char* words;
        Level link, contest, files, ui;
    } cases[] = {
        {"link=trace", Level::Trace, Level::Off, Level::Off, Level::Off},
        {"contest=info,ui=debug", Level::Off, Level::Info, Level::Off, Level::Debug},
        {"all=warning", Level::Warning, Level::Warning, Level::Warning, Level::Warning},
        // Later parts win.
        {"all=info,link=trace", Level::Trace, Level::Info, Level::Info, Level::Info},
        {"link=trace,all=error", Level::Error, Level::Error, Level::Error, Level::Error},
        {"all=debug,ui=off", Level::Debug, Level::Debug, Level::Debug, Level::Off},
        {"files=debug,files=info", Level::Off, Level::Off, Level::Info, Level::Off},
    };
    for (const auto& c : cases) {
        const auto parsed = alt::log::ParseLevels(c.words);
        // ASSERT rather than EXPECT, since the next line dereferences the optional; a failure here
        // also ends the remaining cases.
        ASSERT_TRUE(parsed.levels) << c.words << ": " << parsed.badWord;
        const alt::log::Levels& levels = *parsed.levels;
        EXPECT_EQ(levels[Category::Link], c.link) << c.words;
        EXPECT_EQ(levels[Category::Contest], c.contest) << c.words;
        EXPECT_EQ(levels[Category::Files], c.files) << c.words;
        EXPECT_EQ(levels[Category::Ui], c.ui) << c.words;
    }
}

// One wrong part refuses the whole string, even after good ones, and is named in full:
// "link=info=debug", not just its tail. An empty part between or after commas counts as wrong and
// is named "", so an empty badWord can still mean failure; levels is what tells.
TEST(LogWords, TheFirstWrongPartIsNamed) {
    const struct {
        const char* words;
        const char* bad;
    } cases[] = {
        {"", ""},
        {"link", "link"},
        {"link=", "link="},
        {"link=loud", "link=loud"},
        {"disk=info", "disk=info"},
        {"contest=info,,link=trace", ""},
        {"contest=info,link=trace,", ""},
        {"LINK=info", "LINK=info"},
        {"link=info=debug", "link=info=debug"},
        {"contest=info,ui:debug", "ui:debug"},
        {" link=info", " link=info"},
    };
    for (const auto& c : cases) {
        const auto parsed = alt::log::ParseLevels(c.words);
        EXPECT_FALSE(parsed.levels) << c.words;
        EXPECT_EQ(parsed.badWord, c.bad) << c.words;
    }
}

TEST(LogFilter, ACategoryWritesItsLevelAndTheOnesAboveIt) {
    // Categories not set here stay off, which is why the Link case expects even Error to be
    // refused. Off is refused as a message's level too, although Contest is on.
    alt::log::Levels levels;
    levels[Category::Contest] = Level::Info;
    RecordingSink sink;
    const alt::log::Logger logger(levels, sink);
    const struct {
        Category category;
        Level level;
        bool on;
    } cases[] = {
        {Category::Contest, Level::Error, true},  {Category::Contest, Level::Warning, true},
        {Category::Contest, Level::Info, true},   {Category::Contest, Level::Debug, false},
        {Category::Contest, Level::Trace, false}, {Category::Contest, Level::Off, false},
        {Category::Link, Level::Error, false},    {Category::Files, Level::Info, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(logger.Enabled(c.category, c.level), c.on)
            << alt::log::CategoryWord(c.category) << " " << alt::log::LevelWord(c.level);
    EXPECT_FALSE(logger.ProtocolOn());
}

// The third constructor argument turns the protocol on independently of the levels, so ordinary
// Link messages stay off with it, even errors.
TEST(LogFilter, TheProtocolIsTheLinksMostDetailedLevelOrAskedAlone) {
    RecordingSink sink;
    alt::log::Levels linkDebug, linkTrace;
    linkDebug[Category::Link] = Level::Debug;
    linkTrace[Category::Link] = Level::Trace;
    EXPECT_FALSE(alt::log::Logger(linkDebug, sink).ProtocolOn());
    EXPECT_TRUE(alt::log::Logger(linkTrace, sink).ProtocolOn());
    // --log FILE alone: the protocol and nothing else.
    const alt::log::Logger protocolOnly(alt::log::Levels{}, sink, true);
    EXPECT_TRUE(protocolOnly.ProtocolOn());
    EXPECT_FALSE(protocolOnly.Enabled(Category::Link, Level::Error));
}

// The side effect shows whether ALT_LOG evaluated its operands; the returned count ends up in the
// text, as in "try 1".
int Counted(int& calls) {
    ++calls;
    return calls;
}

TEST(LogLines, NothingIsFormattedOrWrittenWhenOff) {
    int calls = 0;
    // Has to run before the ScopedLogger below, while no logger is installed.
    ALT_LOG(Contest, Error) << "no logger " << Counted(calls);
    RecordingSink sink;
    alt::log::Levels levels;
    levels[Category::Contest] = Level::Warning;
    alt::log::Logger logger(levels, sink);
    // Declared after the logger and the sink, so it is destroyed first and the installed pointer
    // never outlives what it points to.
    const alt::log::ScopedLogger installed(&logger);
    ALT_LOG(Contest, Info) << "below the level " << Counted(calls);
    ALT_LOG(Files, Error) << "another category " << Counted(calls);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sink.lines.empty());
    ALT_LOG(Contest, Warning) << "lock of "
                              << "c"
                              << " not taken, try " << Counted(calls);
    // Three messages were skipped and one written, so the operand ran exactly once.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find(" contest warning: lock of c not taken, try 1"), std::string::npos)
        << sink.lines[0];
}

TEST(LogLines, AMessageStaysOneLine) {
    RecordingSink sink;
    alt::log::Levels levels;
    levels[Category::Files] = Level::Info;
    alt::log::Logger logger(levels, sink);
    logger.Write(Category::Files, Level::Info, "first\nsecond\r\nthird");
    ASSERT_EQ(sink.lines.size(), 1u);
    // Each line-break character becomes one space: "\n" gives one, "\r\n" gives two, hence the
    // double space before "third".
    EXPECT_NE(sink.lines[0].find("files info: first second  third"), std::string::npos) << sink.lines[0];
    // The protocol log's lines keep their own form.
    logger.WriteRaw("     1.000 -> 65 54");
    EXPECT_EQ(sink.lines.back(), "     1.000 -> 65 54");
}

TEST(LogLines, ScopedLoggerPutsBackWhatWasThere) {
    RecordingSink sink;
    // The levels don't matter here; only the loggers' addresses are compared.
    alt::log::Logger outer(alt::log::Levels{}, sink), inner(alt::log::Levels{}, sink);
    {
        const alt::log::ScopedLogger a(&outer);
        {
            const alt::log::ScopedLogger b(&inner);
            EXPECT_EQ(alt::log::Installed(), &inner);
        }
        EXPECT_EQ(alt::log::Installed(), &outer);
    }
    EXPECT_EQ(alt::log::Installed(), nullptr);
}

// A full disc once went unnoticed: the sink says so once, then keeps quiet.
TEST(LogSink, ARefusedLineIsReportedOnce) {
    // A stream with no buffer has badbit set, so each write to it fails without needing a full
    // disc.
    std::ostream refusing(nullptr);
    int failures = 0;
    alt::log::StreamSink sink(refusing, [&failures] { ++failures; });
    sink.Write("one");
    sink.Write("two");
    EXPECT_EQ(failures, 1);
    std::ostringstream fine;
    alt::log::StreamSink good(fine);
    good.Write("one");
    good.Write("two");
    // The sink ends each line with a newline itself; callers pass the text without one.
    EXPECT_EQ(fine.str(), "one\ntwo\n");
}

// Both slash and backslash separate, whatever the platform, and a path ending in a separator gives
// an empty name.
TEST(LogLines, LowLevelReadersSayTheFileNameOnly) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/home/judge/.cache/altimetr/ab12.json", "ab12.json"},
                 {"C:\\Users\\judge\\x.alt", "x.alt"},
                 {"contest.json", "contest.json"},
                 {"c/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(alt::log::FileName(c.path), c.name) << c.path;
}

} // namespace
