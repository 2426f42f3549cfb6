// The reset command: confirmation, frame, answer check; what the link returns and what the user is told.
#include <gtest/gtest.h>

#include "commands/device_exchanges.h"
#include "core/texts.h"
#include "link/reset.h"
#include "link_rig.h"

namespace alt::testing {
namespace {

using link::OutcomeKind;

link::Outcome Reset(LinkRig& rig) {
    return commands::Reset(rig.adapter, rig.observer);
}

TEST(Reset, CancelSendsNothing) {
    LinkRig rig("default");
    rig.prompts.answers = {Answer::Cancel};
    EXPECT_EQ(Reset(rig).kind, OutcomeKind::Cancelled);
    // The 'T' comes from connecting, which precedes the question; the reset's own letter '2' must
    // be absent.
    EXPECT_EQ(rig.Letters(), "T");
    EXPECT_TRUE(rig.adapter.IsOpen());
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "Reset. Sure?");
    EXPECT_EQ(rig.prompts.messages[0].buttons, Buttons::OkCancel);
}

TEST(Reset, AcknowledgedResetKeepsTheConnection) {
    LinkRig rig("default");
    // No answer is scripted here, and the question then counts as confirmed.
    EXPECT_TRUE(Reset(rig).Ok());
    EXPECT_EQ(rig.prompts.Texts(), (std::vector<std::string>{"Reset. Sure?", "Reset - OK"}));
    EXPECT_EQ(rig.prompts.messages[1].caption, "Reset");
    EXPECT_TRUE(rig.adapter.IsOpen());
    const sim::Frame& f = rig.port.Frames().back().bytes;
    // Checks just the first four bytes; the second, '2', is the command letter that Letters() and
    // the faults go by.
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "e223");
}

// The link names what came instead of the acknowledgement; the user sees one error for all of them.
TEST(Reset, WrongAnswersGiveTheResetErrorAndClose) {
    // The at value picks the damaged byte for WrongByte. The other kinds pass 0, which still
    // leaves LateAnswer late enough to time out.
    struct Case {
        sim::FaultKind kind;
        uint32_t at;
        OutcomeKind outcome;
    };
    for (Case c : {Case{sim::FaultKind::WrongByte, 1, OutcomeKind::Protocol},
                   Case{sim::FaultKind::LongAnswer, 0, OutcomeKind::Protocol},
                   Case{sim::FaultKind::NoAnswer, 0, OutcomeKind::Timeout},
                   Case{sim::FaultKind::LateAnswer, 0, OutcomeKind::Timeout}}) {
        LinkRig rig("default");
        rig.port.AddFault({c.kind, '2', 0, c.at});
        // The link function is called without the command around it, so the adapter is opened
        // first; the failure then belongs to the exchange, not to connecting.
        ASSERT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
        const link::Outcome outcome = link::ResetAltimeter(rig.adapter);
        EXPECT_EQ(outcome.kind, c.outcome) << sim::FaultName(c.kind);
        EXPECT_EQ(outcome.detail.phase, link::Phase::Exchange);
        EXPECT_FALSE(rig.adapter.IsOpen());
        EXPECT_TRUE(rig.prompts.messages.empty()); // the link tells nobody

        // The same fault through the whole command, on a new rig because the first one's adapter
        // is now closed: the kind comes back unchanged, while the box is the same for all four.
        LinkRig told("default");
        told.port.AddFault({c.kind, '2', 0, c.at});
        EXPECT_EQ(Reset(told).kind, c.outcome) << sim::FaultName(c.kind);
        EXPECT_EQ(told.prompts.Texts(), (std::vector<std::string>{"Reset. Sure?", "Reset - Error"}));
        EXPECT_EQ(told.prompts.messages.back().caption, "Altimeter - error");
        EXPECT_FALSE(told.adapter.IsOpen());
    }
}

// A rig built without a profile has no device on its port. The single box shows that connecting
// failed before the confirmation could be asked.
TEST(Reset, WithoutAltimeterNoQuestionIsAsked) {
    LinkRig rig;
    EXPECT_EQ(Reset(rig).kind, OutcomeKind::NoAdapter);
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text.rfind(text::NoAdapterFound.Pick(alt::Language::English), 0), 0u);
}

} // namespace
} // namespace alt::testing
