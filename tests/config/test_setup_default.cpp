/*
 * Checks the return to factory settings: the five fixed frames, the waits between them, and what
 * is reported when one fails. The settings layer sends the frames and returns a result without
 * telling the user anything; the command layer calls for the same work and turns failures into
 * boxes. The first two frames are essential, so a failure there ends the exchange and closes the
 * connection. The later three are each attempted whatever happened to the one before, and their
 * failures are counted in the result.
 */
#include <gtest/gtest.h>

#include "commands/device_exchanges.h"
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

    const SetupDefaultResult result = SetupDefault(bench.adapter, bench.observer);
    EXPECT_TRUE(result.Done());
    EXPECT_TRUE(result.allFramesSent);

    // Here the zeroing '2' is third, before the delay and the timers, unlike the settings write,
    // where it is last. The delay word 50 46 is 0x4650, or 18000 hundredths, which is 180.
    // Trailing bytes such as 78 00 01 are carried over from the first frame.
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
        link::OutcomeKind outcome;
        bool allFramesSent;
        std::size_t frames;
        std::vector<ShownMessage> messages;
        bool open;
    };
    const ShownMessage setupFailed{text::SetupFailed.Pick(alt::Language::English),
                                   text::CaptionSetup.Pick(alt::Language::English)};
    const ShownMessage resetError{text::ResetError.Pick(alt::Language::English),
                                  text::CaptionProblem.Pick(alt::Language::English)};
    // Silence is reported as a timeout and a wrong answer as a protocol error, including an answer
    // of the wrong length. The frame count shows where the exchange ended: 1 or 2 for the
    // essential frames, 5 once those two have passed.
    const Case cases[] = {
        {"first frame unanswered", '5', {}, link::OutcomeKind::Timeout, false, 1, {setupFailed}, false},
        {"one byte is no acknowledgement",
         '5',
         {0xA5},
         link::OutcomeKind::Protocol,
         false,
         1,
         {setupFailed},
         false},
        {"second frame refused",
         'C',
         {0x00, 0x11},
         link::OutcomeKind::Protocol,
         false,
         2,
         {setupFailed},
         false},
        {"zeroing refused, the rest still sent",
         '2',
         {0xAA, 0xAB},
         link::OutcomeKind::Protocol,
         true,
         5,
         {resetError},
         true},
        {"zeroing unanswered", '2', {}, link::OutcomeKind::Timeout, true, 5, {resetError}, true},
        {"delay frame with three bytes",
         '7',
         {0, 0xA5, 0},
         link::OutcomeKind::Protocol,
         true,
         5,
         {resetError},
         true},
        {"timer frame refused", 'E', {0, 0x11}, link::OutcomeKind::Protocol, true, 5, {resetError}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        bench.device.answers[c.letter] = c.answer;
        // The command layer is called here because the settings layer shows no boxes, and the
        // messages are part of each case.
        const SetupDefaultResult result =
            commands::SetupDefault(bench.adapter, bench.observer, bench.observer);
        EXPECT_EQ(result.outcome.kind, c.outcome);
        EXPECT_EQ(result.allFramesSent, c.allFramesSent);
        EXPECT_EQ(bench.device.CommandFrames().size(), c.frames);
        EXPECT_EQ(bench.prompts.messages, c.messages);
        EXPECT_EQ(bench.adapter.IsOpen(), c.open);
    }
}

// Every later frame that fails is told once, in the order they were sent; the settings layer itself
// tells nothing.
TEST(SetupDefault, EachFailedLaterFrameIsTold) {
    DeviceBench bench;
    bench.device.answers['7'] = {};
    bench.device.answers['E'] = {0, 0x11};
    const SetupDefaultResult quiet = SetupDefault(bench.adapter, bench.observer);
    EXPECT_EQ(quiet.failedLaterFrames, 2);
    // With two failures the outcome describes the last one, so the count is the only sign that '7'
    // failed as well.
    EXPECT_EQ(quiet.outcome.detail.step, "timers 'E'");
    EXPECT_TRUE(bench.prompts.messages.empty());

    // A second run on the same bench works because failures of the later frames leave the
    // connection open.
    const SetupDefaultResult told = commands::SetupDefault(bench.adapter, bench.observer, bench.observer);
    const ShownMessage resetError{text::ResetError.Pick(alt::Language::English),
                                  text::CaptionProblem.Pick(alt::Language::English)};
    EXPECT_EQ(told.failedLaterFrames, 2);
    EXPECT_EQ(bench.prompts.messages, (std::vector<ShownMessage>{resetError, resetError}));
}
