// Finding, opening, greeting and re-validating the adapter; the read and close primitives.
#include <gtest/gtest.h>

#include <sstream>

#include "core/texts.h"
#include "link/protocol_log.h"
#include "link/reset.h"
#include "link_rig.h"

namespace alt::testing {
namespace {

using link::FT_HANDLE;

TEST(AdapterEnsureOpen, OnlyDescriptionsHoldingFT201XCaseSensitiveAreTried) {
    LinkRig rig;
    rig.AddAltimeter(2345, {}, 24, 3, "USB Serial Converter");
    rig.AddAltimeter(2345, {}, 24, 3, "ft201x usb i2c");
    rig.AddAltimeter(2345, {}, 24, 3, "Orvek FT201X adapter v2");
    rig.adapter.AdapterEnsureOpen(rig.observer);
    ASSERT_TRUE(rig.adapter.IsOpen());
    EXPECT_EQ(rig.CountCalls("open"), 1);
    EXPECT_EQ(rig.port.Calls()[1], "open 2");
    EXPECT_EQ(rig.port.Frames().back().device, 2);
    EXPECT_TRUE(rig.prompts.messages.empty());
}

TEST(AdapterEnsureOpen, FirstAdapterSilentSecondKept) {
    LinkRig rig;
    rig.port.AddDevice(nullptr); // an FT201X whose altimeter never answers
    rig.AddAltimeter(2345, {});
    rig.adapter.AdapterEnsureOpen(rig.observer);
    ASSERT_TRUE(rig.adapter.IsOpen());
    const std::vector<std::string> expected = {"list",           "open 0",  "timeouts 80 30", "purge 3",
                                               "write",          "read",    "close",          "open 1",
                                               "timeouts 80 30", "purge 3", "write",          "read"};
    EXPECT_EQ(rig.port.Calls(), expected);
}

// Nothing to talk to is not a protocol failure: the box says no adapter was found and what to check,
// in both languages; an adapter that is there but does not answer keeps the port error.
TEST(AdapterEnsureOpen, NoAdapterListedSaysSoWithTheCableAndPermissionsToCheck) {
    for (const int language : {0, 1}) {
        for (const char* description : {"", "ft201x", "FT232R USB UART"}) {
            LinkRig rig;
            rig.language = language;
            if (*description) rig.AddAltimeter(2345, {}, 24, 3, description);
            rig.adapter.AdapterEnsureOpen(rig.observer);
            EXPECT_FALSE(rig.adapter.IsOpen());
            ASSERT_EQ(rig.prompts.messages.size(), 1u) << description;
            // The test program runs from the build tree: the rule is the source tree's.
            const std::string expected = std::string(text::NoAdapterFound.Pick(language)) + "\n" +
                                         text::NoAdapterFix.Pick(language) + "\n" +
                                         text::NoAdapterRuleToInstall.Pick(language) + ALTIMETR_SOURCE_DIR +
                                         "/packaging/70-altimetr-ft201x.rules";
            EXPECT_EQ(rig.prompts.messages[0].text, expected);
            EXPECT_NE(expected.find("plugdev"), std::string::npos);
            EXPECT_EQ(rig.prompts.messages[0].caption, text::CaptionProblem.Pick(language));
            EXPECT_EQ(rig.CountCalls("open"), 0);
        }
    }
    LinkRig rig;
    rig.port.AddDevice(nullptr); // an FT201X whose altimeter never answers
    rig.adapter.AdapterEnsureOpen(rig.observer);
    EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Communication Error "});
}

TEST(AdapterEnsureOpen, HelloMustBeExactlyTwoBytesEndingA5) {
    struct Case {
        sim::FaultKind kind;
        uint32_t at;
    };
    for (Case c : {Case{sim::FaultKind::LongAnswer, 0}, Case{sim::FaultKind::WrongByte, 1},
                   Case{sim::FaultKind::ShortAnswer, 0}}) {
        LinkRig rig("default");
        rig.port.AddFault({c.kind, 'T', 0, c.at});
        rig.adapter.AdapterEnsureOpen(rig.observer);
        EXPECT_FALSE(rig.adapter.IsOpen()) << sim::FaultName(c.kind);
        EXPECT_EQ(rig.CountCalls("close"), 1);
        EXPECT_EQ(rig.prompts.messages.size(), 1u);
    }
    LinkRig rig("default");
    rig.port.AddFault({sim::FaultKind::WrongByte, 'T', 0, 0}); // the first byte is not looked at
    rig.adapter.AdapterEnsureOpen(rig.observer);
    EXPECT_TRUE(rig.adapter.IsOpen());
}

TEST(AdapterEnsureOpen, OpenConnectionIsRevalidatedWithHelloOnly) {
    LinkRig rig("default");
    rig.adapter.AdapterEnsureOpen(rig.observer);
    FT_HANDLE first = rig.adapter.Link().AdapterHandle;
    rig.port.ClearRecord();
    rig.adapter.AdapterEnsureOpen(rig.observer);
    EXPECT_EQ(rig.adapter.Link().AdapterHandle, first);
    EXPECT_EQ(rig.port.Calls(), (std::vector<std::string>{"write", "read"}));

    // The altimeter swapped for a silent one: the hello fails, the connection is closed and reopened.
    rig.port.AddFault({sim::FaultKind::NoAnswer, 'T', 3}); // the third hello of this altimeter
    rig.port.ClearRecord();
    rig.adapter.AdapterEnsureOpen(rig.observer);
    EXPECT_TRUE(rig.adapter.IsOpen());
    EXPECT_EQ(rig.port.Calls()[2], "close");
    EXPECT_EQ(rig.port.Calls()[3], "list");
}

TEST(AdapterEnsureOpen, HelloCarriesTheBytesLeftByEarlierFrames) {
    LinkRig rig("default");
    rig.adapter.Link().CommandBuffer = {0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(link::ResetAltimeter(rig.adapter, rig.observer), link::ResetOutcome::Done);
    rig.adapter.AdapterEnsureOpen(rig.observer);
    const sim::Frame expected = {'e', 'T', '2', '3', 0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(rig.port.Frames().back().bytes, expected);
}

TEST(AdapterEnsureOpen, DescriptionsBeyondTheSixSlotsAreNeverWritten) {
    LinkRig rig;
    for (int i = 0; i < 6; ++i)
        rig.AddAltimeter(2345, {}, 24, 3, std::string(200, 'x')); // cut to fit
    rig.AddAltimeter(2345, {}, 24, 3, "FT201X USB I2C");          // the seventh: ignored
    rig.adapter.AdapterEnsureOpen(rig.observer);
    EXPECT_FALSE(rig.adapter.IsOpen());
    EXPECT_EQ(rig.CountCalls("open"), 0);
    EXPECT_EQ(rig.prompts.messages.size(), 1u);
}

TEST(AdapterEnsureOpen, MissingAccessRightsAreNamedWithTheFix) {
    LinkRig rig("default");
    rig.port.Device(0).accessDenied = true;
    rig.adapter.AdapterEnsureOpen(rig.observer);
    EXPECT_FALSE(rig.adapter.IsOpen());
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    const std::string& text = rig.prompts.messages[0].text;
    EXPECT_EQ(text.rfind("Communication Error ", 0), 0u);
    EXPECT_NE(text.find(text::NoAccessRights.en), std::string::npos);
    EXPECT_NE(text.find("udevadm"), std::string::npos);
}

TEST(AdapterRead, WithoutHandleTouchesNothing) {
    LinkRig rig;
    rig.adapter.Link().ReceiveBuffer[0] = 0x77;
    rig.adapter.Link().ReceiveCount = 5;
    EXPECT_EQ(rig.adapter.AdapterRead(), 0);
    EXPECT_EQ(rig.adapter.Link().ReceiveBuffer[0], 0x77);
    EXPECT_EQ(rig.adapter.Link().ReceiveCount, 5);
    EXPECT_FALSE(rig.adapter.AdapterClose());
}

TEST(AdapterRead, AppendsAtReceiveCountAndClearsByteZero) {
    LinkRig rig("default");
    rig.adapter.AdapterEnsureOpen(rig.observer);
    rig.adapter.Link().ReceiveBuffer[0] = 0x77;
    rig.adapter.Link().ReceiveCount = 10;
    rig.adapter.Link().CommandBuffer[1] = 'T';
    rig.adapter.WriteCommand();
    EXPECT_EQ(rig.adapter.AdapterRead(), 2);
    EXPECT_EQ(rig.adapter.Link().ReceiveBuffer[0], 0);
    EXPECT_EQ(rig.adapter.Link().ReceiveBuffer[11], 0xA5);
    EXPECT_EQ(rig.adapter.Link().ReceiveCount, 12);
}

TEST(ProtocolLog, RecordsFramesAndAnswersInHex) {
    LinkRig rig("default");
    std::ostringstream out;
    link::ProtocolLog log(out);
    link::Adapter adapter(rig.port, rig.device, &log);
    adapter.AdapterEnsureOpen(rig.observer);
    const std::string text = out.str();
    EXPECT_NE(text.find("-> 65 54 00 00 00 00 00 00"), std::string::npos) << text;
    EXPECT_NE(text.find("<- 5A A5  [2/16]"), std::string::npos) << text;
    EXPECT_NE(text.find("FT201X USB I2C"), std::string::npos) << text;
}

} // namespace
} // namespace alt::testing
