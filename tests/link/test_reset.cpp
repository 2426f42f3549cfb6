// The reset command: confirmation, frame, answer check.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "link/reset.h"
#include "link_rig.h"

namespace alt::testing {
namespace {

using link::ResetAltimeter;
using link::ResetOutcome;

TEST(Reset, CancelSendsNothing) {
    LinkRig rig("default");
    rig.prompts.answers = {Answer::Cancel};
    EXPECT_EQ(ResetAltimeter(rig.adapter, rig.observer), ResetOutcome::Cancelled);
    EXPECT_EQ(rig.Letters(), "T");
    EXPECT_TRUE(rig.adapter.IsOpen());
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "Reset. Sure?");
    EXPECT_EQ(rig.prompts.messages[0].buttons, Buttons::OkCancel);
}

TEST(Reset, AcknowledgedResetKeepsTheConnection) {
    LinkRig rig("default");
    EXPECT_EQ(ResetAltimeter(rig.adapter, rig.observer), ResetOutcome::Done);
    EXPECT_EQ(rig.prompts.Texts(), (std::vector<std::string>{"Reset. Sure?", "Reset - OK"}));
    EXPECT_EQ(rig.prompts.messages[1].caption, "Reset");
    EXPECT_TRUE(rig.adapter.IsOpen());
    const sim::Frame& f = rig.port.Frames().back().bytes;
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "e223");
}

TEST(Reset, WrongAnswersGiveTheResetErrorAndClose) {
    struct Case {
        sim::FaultKind kind;
        uint32_t at;
    };
    for (Case c : {Case{sim::FaultKind::WrongByte, 1}, Case{sim::FaultKind::LongAnswer, 0},
                   Case{sim::FaultKind::NoAnswer, 0}, Case{sim::FaultKind::LateAnswer, 0}}) {
        LinkRig rig("default");
            rig.port.AddFault({c.kind, '2', 0, c.at});
        EXPECT_EQ(ResetAltimeter(rig.adapter, rig.observer), ResetOutcome::Failed) << sim::FaultName(c.kind);
        EXPECT_EQ(rig.prompts.messages.back().text, "Reset - Error");
        EXPECT_EQ(rig.prompts.messages.back().caption, "Altimeter - error");
        EXPECT_FALSE(rig.adapter.IsOpen());
    }
}

TEST(Reset, WithoutAltimeterNoQuestionIsAsked) {
    LinkRig rig;
    EXPECT_EQ(ResetAltimeter(rig.adapter, rig.observer), ResetOutcome::NoAdapter);
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text.rfind(text::NoAdapterFound.en, 0), 0u);
}

} // namespace
} // namespace alt::testing
