// Every fault of the virtual altimeter ends in the outcome the read and reset commands promise:
// the right box, the connection closed where it must be, never a hang beyond the read limits.
#include <gtest/gtest.h>

#include "commands/device_exchanges.h"
#include "link/download.h"
#include "link_rig.h"

namespace alt::testing {
namespace {

using DownloadOutcome = ReadOutcome;
using sim::FaultKind;

// One row of the table: the fault planted in the simulated device, and what Read() must leave
// behind. The boxes are compared whole and in order, so an empty list demands that the user is
// told nothing. Names end up in the test names, so they must be unique and keep to letters, digits
// and underscores.
struct DownloadFaultCase {
    const char* name;
    const char* profile;
    sim::Fault fault;
    DownloadOutcome outcome;
    std::vector<std::string> boxes;
    bool openAfter;
};

// Googletest finds this through the argument's namespace and prints the row's name on a failure;
// without it the struct would appear as a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const DownloadFaultCase& c) {
    return os << c.name;
}

class DownloadFaults : public ::testing::TestWithParam<DownloadFaultCase> {};

TEST_P(DownloadFaults, EndAsPromised) {
    const auto& c = GetParam();
    LinkRig rig(c.profile);
    // The fault has to be in place before Read(), which opens the adapter itself: a fault on 'T'
    // already strikes while connecting.
    rig.port.AddFault(c.fault);
    EXPECT_EQ(rig.Read(), c.outcome);
    EXPECT_EQ(rig.prompts.Texts(), c.boxes);
    EXPECT_EQ(rig.adapter.IsOpen(), c.openAfter);
    EXPECT_FALSE(rig.observer.busyShown);
    EXPECT_FALSE(rig.observer.progressShown);
    // 4100 reads of 80,000 microseconds make 328 seconds, counted on the rig's virtual clock, so
    // the silent rows need no real waiting.
    EXPECT_LE(rig.clock->NowMicros(), 4100LL * 80000); // bounded by the read limit
}

const std::vector<std::string> kNone;
const std::vector<std::string> kComm = {"Communication Error"};
// The trailing space is part of the text: it tells a failed connect (kPort) from a failure after
// it (kComm), and the exact comparison of boxes depends on it.
const std::vector<std::string> kPort = {"Communication Error "};

// A fault's last number depends on its kind: bytes delivered before a cut, milliseconds for a late
// answer. Where the stream is cut decides the result: after 20 bytes it is a communication error,
// after 60 there is no measurement, after 3000 the flight is taken as incomplete and the
// connection stays open. Unplugging at the same 3000 closes it instead. A delay of 300 ms still
// gives a plain flight, being well within the wait for the first byte. On the default profile
// silence on 'B' is survivable, silence on 'D' is not.
INSTANTIATE_TEST_SUITE_P(
    Table, DownloadFaults,
    ::testing::Values(
        DownloadFaultCase{
            "hello_silent", "default", {FaultKind::NoAnswer, 'T'}, DownloadOutcome::NoAdapter, kPort, false},
        DownloadFaultCase{
            "hello_late", "default", {FaultKind::LateAnswer, 'T'}, DownloadOutcome::NoAdapter, kPort, false},
        DownloadFaultCase{"identity_silent",
                          "default",
                          {FaultKind::NoAnswer, '4'},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"identity_short",
                          "default",
                          {FaultKind::ShortAnswer, '4'},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"identity_long",
                          "default",
                          {FaultKind::LongAnswer, '4'},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"identity_late",
                          "default",
                          {FaultKind::LateAnswer, '4'},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"size_silent_new_hardware",
                          "default",
                          {FaultKind::NoAnswer, 'B'},
                          DownloadOutcome::Flight,
                          kNone,
                          true},
        DownloadFaultCase{"size_short_old_hardware",
                          "bmp180",
                          {FaultKind::ShortAnswer, 'D', 1},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"firmware_silent",
                          "default",
                          {FaultKind::NoAnswer, 'D'},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"stream_wrong_byte",
                          "default",
                          {FaultKind::WrongByte, '1', 0, 500},
                          DownloadOutcome::Flight,
                          kNone,
                          true},
        DownloadFaultCase{"stream_cut_in_header",
                          "default",
                          {FaultKind::StreamCutOff, '1', 0, 20},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"stream_cut_in_samples",
                          "default",
                          {FaultKind::StreamCutOff, '1', 0, 3000},
                          DownloadOutcome::Incomplete,
                          kNone,
                          true},
        DownloadFaultCase{"stream_cut_before_16_words",
                          "default",
                          {FaultKind::StreamCutOff, '1', 0, 60},
                          DownloadOutcome::NoMeasurement,
                          {"No measurement "},
                          true},
        DownloadFaultCase{"stream_no_end_mark",
                          "bmp180",
                          {FaultKind::NoEndMark, '1'},
                          DownloadOutcome::Incomplete,
                          kNone,
                          true},
        DownloadFaultCase{"stream_late",
                          "default",
                          {FaultKind::LateAnswer, '1', 0, 300},
                          DownloadOutcome::Flight,
                          kNone,
                          true},
        DownloadFaultCase{"unplugged_mid_stream",
                          "default",
                          {FaultKind::UnpluggedMidStream, '1', 0, 3000},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false},
        DownloadFaultCase{"unplugged_in_header",
                          "default",
                          {FaultKind::UnpluggedMidStream, '1', 0, 10},
                          DownloadOutcome::CommunicationError,
                          kComm,
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes further than the unplugged_mid_stream row: it pins why the stream ended, that the 3000
// bytes already received are not taken as a flight, and that the following reset fails at
// connecting, not in its exchange.
TEST(DownloadFaults, UnpluggedMidStreamIsTheCommunicationFailureAndTheNextCommandFindsNoAdapter) {
    LinkRig rig("default");
    rig.port.AddFault({FaultKind::UnpluggedMidStream, '1', 0, 3000});
    EXPECT_EQ(rig.Read(), DownloadOutcome::CommunicationError);
    EXPECT_EQ(rig.lastStreamEnd, link::StreamEnd::PortError);
    EXPECT_FALSE(rig.flights->MainFlight.Valid);
    // Drops the read's own error box, so that the count below covers the reset alone.
    rig.prompts.Clear();
    EXPECT_EQ(commands::Reset(rig.adapter, rig.observer).kind, link::OutcomeKind::NoAdapter);
    EXPECT_FALSE(rig.adapter.IsOpen());
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    // An rfind from position 0 that returns 0 is a prefix test; the rest of the box depends on
    // where the program runs from.
    EXPECT_EQ(rig.prompts.messages[0].text.rfind(text::NoAdapterFound.Pick(alt::Language::English), 0), 0u);
}

// The first read gives up and closes the adapter before the answer to '4' turns up. If reopening
// left those bytes queued, the second read could take them for the answer to one of its own
// commands.
TEST(DownloadFaults, LateAnswerLeftInTheQueueIsPurgedOnReopen) {
    LinkRig rig("default");
    rig.port.AddFault({FaultKind::LateAnswer, '4', 1});
    EXPECT_EQ(rig.Read(), DownloadOutcome::CommunicationError);
    rig.prompts.Clear();
    EXPECT_EQ(rig.Read(), DownloadOutcome::Flight);
    EXPECT_TRUE(rig.prompts.messages.empty());
}

} // namespace
} // namespace alt::testing
