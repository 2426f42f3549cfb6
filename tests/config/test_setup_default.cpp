#include <gtest/gtest.h>

#include "config/setup_default.h"
#include "config_bench.h"
#include "core/texts.h"

using namespace alt;
using namespace alt::config;
using alt::test::DeviceBench;
using alt::test::ShownMessage;
using Frame = alt::test::ScriptedAltimeter::Frame;

TEST(SetupDefault, FactoryFramesAndWaits) {
    DeviceBench bench;

    EXPECT_EQ(SetupDefault(bench.adapter, bench.observer), SetupDefaultOutcome::Done);

    const std::vector<Frame> expected = {
        {'e', '5', 0x00, 0x00, 0x00, 0x78, 0x00, 0x01}, {'e', 'C', 0x01, 0x00, 0x00, 0x78, 0x00, 0x01},
        {'e', '2', '2', '3', 0x00, 0x78, 0x00, 0x01},   {'e', '7', 0x50, 0x46, 0x00, 0x78, 0x00, 0x01},
        {'e', 'E', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01},
    };
    EXPECT_EQ(bench.device.CommandFrames(), expected);
    EXPECT_EQ(bench.prompts.sleeps, (std::vector<int>{20, 20}));
    EXPECT_TRUE(bench.prompts.messages.empty());
    EXPECT_TRUE(bench.adapter.IsOpen());
}

TEST(SetupDefault, AnswersAndTheirOutcomes) {
    struct Case {
        const char* name;
        char letter;
        std::vector<uint8_t> answer;
        SetupDefaultOutcome outcome;
        std::size_t frames;
        std::vector<ShownMessage> messages;
        bool open;
    };
    const ShownMessage setupFailed{text::SetupFailed.en, text::CaptionSetup.en};
    const ShownMessage resetError{text::ResetError.en, text::CaptionProblem.en};
    const Case cases[] = {
        {"first frame unanswered", '5', {}, SetupDefaultOutcome::SetupFailed, 1, {setupFailed}, false},
        {"one byte is no acknowledgement",
         '5',
         {0xA5},
         SetupDefaultOutcome::SetupFailed,
         1,
         {setupFailed},
         false},
        {"second frame refused",
         'C',
         {0x00, 0x11},
         SetupDefaultOutcome::SetupFailed,
         2,
         {setupFailed},
         false},
        {"zeroing refused, the rest still sent",
         '2',
         {0xAA, 0xAB},
         SetupDefaultOutcome::ResetError,
         5,
         {resetError},
         true},
        {"zeroing unanswered", '2', {}, SetupDefaultOutcome::ResetError, 5, {resetError}, true},
        {"delay frame with three bytes",
         '7',
         {0, 0xA5, 0},
         SetupDefaultOutcome::ResetError,
         5,
         {resetError},
         true},
        {"timer frame refused", 'E', {0, 0x11}, SetupDefaultOutcome::ResetError, 5, {resetError}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        bench.device.answers[c.letter] = c.answer;
        EXPECT_EQ(SetupDefault(bench.adapter, bench.observer), c.outcome);
        EXPECT_EQ(bench.device.CommandFrames().size(), c.frames);
        EXPECT_EQ(bench.prompts.messages, c.messages);
        EXPECT_EQ(bench.adapter.IsOpen(), c.open);
    }
}
