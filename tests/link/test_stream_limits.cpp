// What ends the flight stream besides its end mark: a silent altimeter (on the virtual clock, so
// seconds of silence cost no time), a stream that runs past its announced size, the user's cancel,
// and the percentage that never passes 100.
#include <gtest/gtest.h>

#include "link/download.h"
#include "link_rig.h"

namespace alt::testing {
namespace {

using link::StreamEnd;
using sim::FaultKind;

// Remembers when each new byte of the stream had arrived (on the rig's virtual clock) and can ask to
// stop after a number of progress reports.
class TimedObserver : public RecordingObserver {
  public:
    TimedObserver(LinkRig& rig) : RecordingObserver(rig.prompts, rig.language), rig_(rig) {}

    int64_t lastByteAt = -1;
    int64_t streamAskedAt = -1;
    int32_t lastReceived = 0;
    int cancelAfterReports = -1; // -1: never
    int reports = 0;

    void Step(link::ExchangeStep step) override {
        if (step == link::ExchangeStep::Streaming) streamAskedAt = rig_.clock->NowMicros();
        RecordingObserver::Step(step);
    }
    void Progress(int32_t received, uint32_t expected) override {
        ++reports;
        if (received > lastReceived) {
            lastReceived = received;
            lastByteAt = rig_.clock->NowMicros();
        }
        RecordingObserver::Progress(received, expected);
    }
    bool CancelRequested() override { return cancelAfterReports >= 0 && reports > cancelAfterReports; }

  private:
    LinkRig& rig_;
};

constexpr int64_t kReadMicros = 80'000; // one read's time-out: the granularity of every limit

TEST(StreamLimits, SilenceAfterTheFirstBytesEndsTheStreamAfterThreeSeconds) {
    LinkRig rig("default");
    rig.port.AddFault({FaultKind::StreamCutOff, '1', 0, 3000});
    TimedObserver observer(rig);
    link::DownloadResult download = link::DownloadFlight(rig.adapter, observer);
    EXPECT_EQ(download.outcome.kind, link::OutcomeKind::Incomplete);
    EXPECT_FALSE(download.complete);
    EXPECT_EQ(download.streamEnd, StreamEnd::Silence);
    EXPECT_EQ(download.received, 3000);
    EXPECT_FALSE(download.image.empty()); // kept for the window to show
    const int64_t silence = rig.clock->NowMicros() - observer.lastByteAt;
    EXPECT_GE(silence, link::kSilenceInStreamMicros);
    EXPECT_LT(silence, link::kSilenceInStreamMicros + kReadMicros);
    EXPECT_TRUE(rig.adapter.IsOpen());
    EXPECT_TRUE(rig.prompts.messages.empty());
}

// Before the first byte the altimeter has five seconds; the bytes received are used as the read limit
// would use them, so nothing at all is the communication failure.
TEST(StreamLimits, TheFirstByteMayTakeFiveSeconds) {
    struct Case {
        uint32_t lateMs;
        link::OutcomeKind outcome;
        StreamEnd end;
    };
    for (const Case c : {Case{4500, link::OutcomeKind::Ok, StreamEnd::EndMark},
                         Case{5500, link::OutcomeKind::Timeout, StreamEnd::Silence}}) {
        LinkRig rig("default");
        rig.port.AddFault({FaultKind::LateAnswer, '1', 0, c.lateMs});
        TimedObserver observer(rig);
        link::DownloadResult download = commands::Download(rig.adapter, observer, observer);
        EXPECT_EQ(download.outcome.kind, c.outcome) << c.lateMs;
        EXPECT_EQ(download.streamEnd, c.end) << c.lateMs;
        if (c.end == StreamEnd::Silence) {
            const int64_t waited = rig.clock->NowMicros() - observer.streamAskedAt;
            EXPECT_GE(waited, link::kSilenceBeforeFirstByteMicros);
            EXPECT_LT(waited, link::kSilenceBeforeFirstByteMicros + kReadMicros);
            EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"Communication Error"});
            EXPECT_FALSE(rig.adapter.IsOpen());
        }
    }
}

// 10 MB of junk where a flight of 16 blocks was announced: reading stops one block past the size, the
// transfer is incomplete and the percentage shows at most 100.
TEST(StreamLimits, StreamRunningPastItsSizeStopsOneBlockLater) {
    LinkRig rig;
    std::vector<uint8_t> junk(10'000'000, 0x11);
    auto altimeter = rig.AddAltimeter(2500, std::move(junk));
    altimeter->SetBlockCountOverride(16);
    TimedObserver observer(rig);
    link::DownloadResult download = link::DownloadFlight(rig.adapter, observer);
    EXPECT_EQ(download.outcome.kind, link::OutcomeKind::Incomplete);
    EXPECT_FALSE(download.complete);
    EXPECT_EQ(download.streamEnd, StreamEnd::Overrun);
    EXPECT_GT(download.received, 16 * 64 + 64);
    EXPECT_LE(download.received, 16 * 64 + 64 + 256); // within the read that crossed the line
    ASSERT_FALSE(observer.progress.empty());
    EXPECT_EQ(observer.progress.back(), 100);
    for (const int p : observer.progress)
        EXPECT_LE(p, 100);
}

TEST(StreamLimits, ProgressPercentStaysWithinZeroAndOneHundred) {
    const struct {
        int32_t received;
        uint32_t expected;
        int percent;
    } cases[] = {{0, 0, 0},       {500, 0, 0},        {-5, 100, 0},    {37, 100, 37},
                 {100, 100, 100}, {33140, 1000, 100}, {140000, 1, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(link::ProgressPercent(c.received, c.expected), c.percent)
            << c.received << "/" << c.expected;
}

// Cancel between reads: the adapter is closed, nothing is told, nothing counts as received, and the
// flight read before stays as it was.
TEST(StreamLimits, CancelStopsTheStreamAndKeepsThePreviousFlight) {
    LinkRig rig("default");
    ASSERT_EQ(rig.Read(), ReadOutcome::Flight);
    const int32_t before = rig.flights->ReceivedBytes;
    const double maximum = rig.flights->Main.Maximum;
    rig.prompts.Clear();
    rig.port.Device(0).altimeter->SetNewMeasurement(true); // no box about an old flight

    TimedObserver observer(rig);
    observer.cancelAfterReports = 3;
    link::DownloadResult download = link::DownloadFlight(rig.adapter, observer);
    EXPECT_EQ(download.outcome.kind, link::OutcomeKind::Cancelled);
    EXPECT_EQ(download.streamEnd, StreamEnd::Cancelled);
    EXPECT_FALSE(download.streamed);
    EXPECT_TRUE(download.image.empty());
    EXPECT_FALSE(rig.adapter.IsOpen());
    EXPECT_TRUE(rig.prompts.messages.empty());
    EXPECT_EQ(observer.steps.back(), link::ExchangeStep::StreamEnded);
    EXPECT_EQ(commands::TakeDownloadedFlight(*rig.flights, std::move(download), rig.device.ModelCode()),
              commands::TakeOutcome::NotReceived);
    EXPECT_EQ(rig.flights->ReceivedBytes, before);
    EXPECT_EQ(rig.flights->Main.Maximum, maximum);
    EXPECT_TRUE(rig.flights->MainFlight.Valid);

    // The next read opens the adapter again and gets the whole flight.
    rig.port.Device(0).altimeter->SetNewMeasurement(true);
    EXPECT_EQ(rig.Read(), ReadOutcome::Flight);
}

} // namespace
} // namespace alt::testing
