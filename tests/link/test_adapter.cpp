// Finding, opening, greeting and re-validating the adapter; the read and close primitives.
#include <gtest/gtest.h>

#include <sstream>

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
    EXPECT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    ASSERT_TRUE(rig.adapter.IsOpen());
    EXPECT_EQ(rig.CountCalls("open"), 1);
    // The number after "open" is the place in the whole device list, not among the matches:
    // entries 0 and 1 are passed over, so the match is opened as 2. Call 0 is the "list" itself.
    EXPECT_EQ(rig.port.Calls()[1], "open 2");
    EXPECT_EQ(rig.port.Frames().back().device, 2);
}

TEST(AdapterEnsureOpen, FirstAdapterSilentSecondKept) {
    LinkRig rig;
    rig.port.AddDevice(nullptr); // an FT201X whose altimeter never answers
    rig.AddAltimeter(2345, {});
    EXPECT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    ASSERT_TRUE(rig.adapter.IsOpen());
    // The list is taken once and both entries are tried from it. The silent adapter must be closed
    // before the next one is opened, and each opening sets the timeouts and purges the queues
    // before the hello is written, so that stale bytes cannot pass for its answer.
    const std::vector<std::string> expected = {"list",           "open 0",  "timeouts 80 30", "purge 3",
                                               "write",          "read",    "close",          "open 1",
                                               "timeouts 80 30", "purge 3", "write",          "read"};
    EXPECT_EQ(rig.port.Calls(), expected);
}

// Nothing to talk to is not a protocol failure: no FT201X listed (or only ones not named exactly so)
// is NoAdapter and nothing is opened; an adapter that is there but does not answer is the silence.
TEST(AdapterEnsureOpen, NoAdapterListedIsItsOwnOutcome) {
    for (const char* description : {"", "ft201x", "FT232R USB UART"}) {
        LinkRig rig;
        if (*description) rig.AddAltimeter(2345, {}, 24, 3, description);
        const link::Outcome outcome = rig.adapter.AdapterEnsureOpen();
        EXPECT_FALSE(rig.adapter.IsOpen());
        EXPECT_EQ(outcome.kind, link::OutcomeKind::NoAdapter) << description;
        // NoAdapter and the Timeout below both count as failures during connect. LinkRig::Read
        // looks at DuringConnect alone and turns either into ReadOutcome::NoAdapter, so the kind
        // is what keeps the two apart.
        EXPECT_TRUE(outcome.DuringConnect());
        EXPECT_EQ(rig.CountCalls("open"), 0);
    }
    LinkRig rig;
    rig.port.AddDevice(nullptr); // an FT201X whose altimeter never answers
    const link::Outcome outcome = rig.adapter.AdapterEnsureOpen();
    EXPECT_EQ(outcome.kind, link::OutcomeKind::Timeout);
    EXPECT_TRUE(outcome.DuringConnect());
    EXPECT_TRUE(rig.prompts.messages.empty()); // the link tells nobody
}

TEST(AdapterEnsureOpen, HelloMustBeExactlyTwoBytesEndingA5) {
    struct Case {
        sim::FaultKind kind;
        uint32_t at;
    };
    // WrongByte at offset 1 spoils the second byte of the answer, the one that must be A5. The
    // short answer belongs here too: some bytes came, so it is a Protocol failure and not the
    // Timeout of a silent adapter.
    for (Case c : {Case{sim::FaultKind::LongAnswer, 0}, Case{sim::FaultKind::WrongByte, 1},
                   Case{sim::FaultKind::ShortAnswer, 0}}) {
        LinkRig rig("default");
        rig.port.AddFault({c.kind, 'T', 0, c.at});
        EXPECT_EQ(rig.adapter.AdapterEnsureOpen().kind, link::OutcomeKind::Protocol)
            << sim::FaultName(c.kind);
        EXPECT_FALSE(rig.adapter.IsOpen()) << sim::FaultName(c.kind);
        // The port did open, so a refused hello must give the handle back, exactly once.
        EXPECT_EQ(rig.CountCalls("close"), 1);
    }
    LinkRig rig("default");
    rig.port.AddFault({sim::FaultKind::WrongByte, 'T', 0, 0}); // the first byte is not looked at
    EXPECT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    EXPECT_TRUE(rig.adapter.IsOpen());
}

TEST(AdapterEnsureOpen, OpenConnectionIsRevalidatedWithHelloOnly) {
    LinkRig rig("default");
    (void)rig.adapter.AdapterEnsureOpen();
    // The handle is kept to show that the second call did not quietly close and reopen: the same
    // handle and a bare write and read mean that no list, timeouts or purge took place.
    FT_HANDLE first = rig.adapter.Link().AdapterHandle;
    rig.port.ClearRecord();
    EXPECT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    EXPECT_EQ(rig.adapter.Link().AdapterHandle, first);
    EXPECT_EQ(rig.port.Calls(), (std::vector<std::string>{"write", "read"}));

    // The altimeter swapped for a silent one: the hello fails, the connection is closed and reopened.
    rig.port.AddFault({sim::FaultKind::NoAnswer, 'T', 3}); // the third hello of this altimeter
    rig.port.ClearRecord();
    EXPECT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    EXPECT_TRUE(rig.adapter.IsOpen());
    // Calls 0 and 1 are the write and the read of the failed hello. The close has to come before
    // the new list, which starts the whole search over; the fourth hello is answered again, so the
    // call as a whole succeeds.
    EXPECT_EQ(rig.port.Calls()[2], "close");
    EXPECT_EQ(rig.port.Calls()[3], "list");
}

TEST(AdapterEnsureOpen, HelloCarriesTheBytesLeftByEarlierFrames) {
    LinkRig rig("default");
    rig.adapter.Link().CommandBuffer = {0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44};
    ASSERT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    EXPECT_TRUE(link::ResetAltimeter(rig.adapter).Ok());
    EXPECT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    // The hello sets just 'e' and 'T' in the shared command buffer. The '2' and '3' were left
    // there by the reset's frame, and 0x11 to 0x44 are the preset bytes that neither command
    // touches. Clearing the buffer between commands would change what goes over the wire.
    const sim::Frame expected = {'e', 'T', '2', '3', 0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(rig.port.Frames().back().bytes, expected);
}

TEST(AdapterEnsureOpen, DescriptionsBeyondTheSixSlotsAreNeverWritten) {
    LinkRig rig;
    for (int i = 0; i < 6; ++i)
        rig.AddAltimeter(2345, {}, 24, 3, std::string(200, 'x')); // cut to fit
    rig.AddAltimeter(2345, {}, 24, 3, "FT201X USB I2C");          // the seventh: ignored
    // The seventh entry is the one description that would match, so NoAdapter shows that the
    // search ends after six. The 200-character descriptions are there to overrun a slot if the cut
    // were lost.
    EXPECT_EQ(rig.adapter.AdapterEnsureOpen().kind, link::OutcomeKind::NoAdapter);
    EXPECT_FALSE(rig.adapter.IsOpen());
    EXPECT_EQ(rig.CountCalls("open"), 0);
}

TEST(AdapterEnsureOpen, MissingAccessRightsAreTheOpenFailureWithItsReason) {
    LinkRig rig("default");
    rig.port.Device(0).accessDenied = true;
    const link::Outcome outcome = rig.adapter.AdapterEnsureOpen();
    EXPECT_FALSE(rig.adapter.IsOpen());
    // The adapter is listed but refuses to open, so this is Io and not NoAdapter. The accessDenied
    // detail must survive up to the caller, because OutcomeNotice adds its advice to the port
    // error on the strength of it.
    EXPECT_EQ(outcome.kind, link::OutcomeKind::Io);
    EXPECT_TRUE(outcome.DuringConnect());
    EXPECT_TRUE(outcome.detail.accessDenied);
}

// With no handle even the clearing of byte zero, which a real read does, must not happen, and the
// count stays at 5. AdapterClose returns false when there is nothing to close.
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
    ASSERT_TRUE(rig.adapter.AdapterEnsureOpen().Ok());
    rig.adapter.Link().ReceiveBuffer[0] = 0x77;
    rig.adapter.Link().ReceiveCount = 10;
    rig.adapter.Link().CommandBuffer[1] = 'T';
    rig.adapter.WriteCommand();
    // The return value counts this read alone, while ReceiveCount is the running total: the two
    // hello bytes land at 10 and 11, so A5 is at 11 and the total becomes 12. Byte zero is cleared
    // although the data went elsewhere.
    EXPECT_EQ(rig.adapter.AdapterRead(), 2);
    EXPECT_EQ(rig.adapter.Link().ReceiveBuffer[0], 0);
    EXPECT_EQ(rig.adapter.Link().ReceiveBuffer[11], 0xA5);
    EXPECT_EQ(rig.adapter.Link().ReceiveCount, 12);
}

TEST(ProtocolLog, RecordsFramesAndAnswersInHex) {
    LinkRig rig("default");
    std::ostringstream out;
    link::ProtocolLog log(out);
    // The rig's own adapter is built without a log, so a second one is put on the same port.
    link::Adapter adapter(rig.port, rig.device, &log);
    ASSERT_TRUE(adapter.AdapterEnsureOpen().Ok());
    const std::string text = out.str();
    EXPECT_NE(text.find("-> 65 54 00 00 00 00 00 00"), std::string::npos) << text;
    EXPECT_NE(text.find("<- 5A A5  [2/16]"), std::string::npos) << text;
    EXPECT_NE(text.find("FT201X USB I2C"), std::string::npos) << text;
}

// A log on a full disc once lost its lines without a word; the loss is told once, not per line.
TEST(ProtocolLog, TellsOnceThatItCouldNotWrite) {
    // A buffer that takes nothing: overflow reports end of file and xsputn reports 0 characters
    // written, so the first line already puts the stream into its failed state.
    struct FullDisc : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } full;
    std::ostream out(&full);
    link::ProtocolLog log(out);
    int told = 0;
    // The callback has to be set before the adapter connects, since the lines of the connection
    // are the first to be lost.
    log.OnWriteFailure([&] { ++told; });
    LinkRig rig("default");
    link::Adapter adapter(rig.port, rig.device, &log);
    ASSERT_TRUE(adapter.AdapterEnsureOpen().Ok()) << "a failing log never stops the download";
    // One more line after the failure: it is lost as well, but the count must stay at 1.
    log.Note("more");
    EXPECT_EQ(told, 1);
}

} // namespace
} // namespace alt::testing
