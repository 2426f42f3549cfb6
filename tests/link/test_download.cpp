// The read command: queries, stream, end mark, header, fields, capture and series.
#include <gtest/gtest.h>

#include "link/download.h"
#include "link_rig.h"
#include "support/image_builder.h"

namespace alt::testing {
namespace {

using DownloadOutcome = ReadOutcome;

// Images with the calibration of real sensors and readings near 1000 hPa.
constexpr uint16_t kT180 = 27898, kP180 = 33650, kT280 = 32493, kP280 = 25946;
// Builds a header without samples. Serials below 2000 get 11 calibration words and a 16-bit
// temperature at offset 5, the others 12 words and a single byte there. The extra word is the same
// 2 bytes by which the header lengths 32 and 34 differ in the tests below.
ImageBuilder Image(uint16_t serial, uint8_t code) {
    ImageBuilder b(serial, code);
    if (serial < 2000) {
        b.Words({7728, -1282, -14533, 33406, 25087, 20576, 5498, 70, -32768, -11075, 2432}).Put16(5, kT180);
    } else {
        b.Words({27504, 26435, -1000, 36477, -10685, 3024, 2855, 140, -7, 15500, -14600, 6000}).Put8(5, 22);
    }
    return b;
}
// The raw readings must match the calibration words chosen by the same serial limit; readings of
// one sensor with the words of the other would not give a pressure near 1000 hPa.
ImageBuilder Image(uint16_t serial, uint8_t code, int samples) {
    ImageBuilder b = Image(serial, code);
    b.Samples(samples, serial < 2000 ? kT180 : kT280, serial < 2000 ? kP180 : kP280);
    return b;
}

class DownloadProfile : public ::testing::TestWithParam<const char*> {};

TEST_P(DownloadProfile, ReadsTheFlightWithItsApexAndFields) {
    const sim::Profile profile = *sim::FindProfile(GetParam());
    LinkRig rig(GetParam());
    ASSERT_EQ(rig.Read(), DownloadOutcome::Flight);
    const FlightState& s = *rig.flights;
    const HeaderTexts header = rig.Header();
    const std::vector<int>& progress = rig.observer.progress;
    EXPECT_TRUE(rig.prompts.messages.empty());
    EXPECT_TRUE(rig.adapter.IsOpen());
    EXPECT_NEAR(s.Main.Maximum, profile.recipe.shape.apexMetres, 1.0);
    EXPECT_TRUE(s.MainFlight.Valid);
    EXPECT_EQ(header.serial, std::to_string(profile.identity.serialNumber));
    EXPECT_EQ(header.competitor, std::to_string(profile.recipe.competitorNumber));
    EXPECT_FALSE(header.sampling.empty());
    // Both displays must have been taken back by the time the read returns, or the user would be
    // left with a busy program.
    EXPECT_FALSE(rig.observer.busyShown);
    EXPECT_FALSE(rig.observer.progressShown);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front(), 0);
    // The size is counted in whole blocks, so the stream ends a little short of 100 %.
    EXPECT_GE(progress.back(), 95);
    EXPECT_EQ(rig.device.StatusByte,
              DeriveStatusByte(profile.identity.serialNumber, profile.identity.firmwareYear,
                               profile.identity.firmwareMinor));
}

INSTANTIATE_TEST_SUITE_P(Models, DownloadProfile,
                         ::testing::Values("default", "bmp180", "bmp388", "hx", "q2b", "brakkor",
                                           "tellim-old"),
                         [](const auto& info) {
                             // Google Test allows letters, digits and underscores in a parameter's
                             // name, so "tellim-old" has to become "tellim_old".
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The announcement is a box on the way and not an outcome: the read goes on and still returns
// Flight.
TEST(Download, AlreadyReadFlightIsAnnouncedThenRead) {
    LinkRig rig("old-flight");
    EXPECT_EQ(rig.Read(), DownloadOutcome::Flight);
    ASSERT_EQ(rig.prompts.messages.size(), 1u);
    EXPECT_EQ(rig.prompts.messages[0].text, "No new measurement-the reading of the previous");
}

TEST(Download, Serial1999UsesTheOldQueriesAnd2000TheNew) {
    for (uint16_t serial : {1999, 2000}) {
        LinkRig rig;
        rig.AddAltimeter(serial, Image(serial, 2, 30).Build(serial >= 2000));
        EXPECT_EQ(rig.Read(), DownloadOutcome::Flight);
        // The third letter is the size query, 'D' on old hardware and 'B' on new. The 'D' after it
        // asks for the firmware on both, and '1' starts the stream.
        EXPECT_EQ(rig.Letters(), serial < 2000 ? "T4DD1" : "T4BD1");
        // New hardware ends its samples with an 8-byte trailer, which is the 4 words taken off.
        // With 30 samples of 4 bytes the stream is 34 + 120 + 8 = 162 bytes, and (162 - 34) / 2 -
        // 4 = 60 words, two for each sample.
        const int header = serial < 2000 ? 32 : 34;
        const int words = serial < 2000 ? (rig.flights->ReceivedBytes - header) / 2
                                        : (rig.flights->ReceivedBytes - header) / 2 - 4;
        EXPECT_EQ(rig.flights->DataWordCount, words);
    }
}

TEST(Download, CalibrationWordOutsideItsRangeBecomes10000) {
    // The range is 9700 to 10500 with both ends included; the four values sit on the limits and
    // one step outside them.
    for (auto [sent, kept] : {std::pair{9699, 10000}, {9700, 9700}, {10500, 10500}, {10501, 10000}}) {
        LinkRig rig;
        auto a = rig.AddAltimeter(1500, Image(1500, 2, 30).Build());
        a->SetCalibrationWord(static_cast<uint16_t>(sent));
        (void)rig.Read();
        EXPECT_EQ(rig.flights->Work.CalibrationWord, static_cast<uint32_t>(kept));
        // The replacement is written back into the image too, low byte first, so 10000 becomes
        // 0x10 at 8 and 0x27 at 9. The image and the decoded word must not disagree.
        EXPECT_EQ(rig.flights->Work.Image[8] | rig.flights->Work.Image[9] << 8, kept);
    }
}

// A 1000-byte stream whose end mark is followed by `tail` more bytes.
struct EndMarkCase {
    int tail;
    bool endsThere;
};
void PrintTo(const EndMarkCase& c, std::ostream* os) {
    *os << "tail " << c.tail;
}
class EndMarkWindow : public ::testing::TestWithParam<EndMarkCase> {};

// With a tail of 10 the mark is the first pair of the last twelve bytes and still counts. With 11
// it begins 13 bytes from the end, which is both outside the window and at an odd distance.
TEST_P(EndMarkWindow, PairAmongTheLastTwelveAtEvenDistanceEndsTheStream) {
    ImageBuilder image = Image(2500, 0, (1000 - 34 - 8) / 4); // 34 + 956 = 990 bytes, + 8 trailer = 998
    std::vector<uint8_t> stream = image.Build(true);
    stream.insert(stream.end() - 2, {0x10, 0x20}); // 1000 bytes ending FF FF
    // The filler is 0x01 so that the tail cannot form a second FF FF pair.
    stream.insert(stream.end(), static_cast<std::size_t>(GetParam().tail), 0x01);
    LinkRig rig;
    rig.AddAltimeter(2500, stream);
    (void)rig.Read();
    const int reads = rig.CountCalls("read") - 4; // minus hello, '4', 'B', 'D'
    if (GetParam().endsThere) {
        EXPECT_EQ(rig.lastStreamEnd, link::StreamEnd::EndMark);
        // The bytes after the mark are kept in the count, so the expected number is the whole
        // stream and not the 1000 bytes up to the mark.
        EXPECT_EQ(rig.flights->ReceivedBytes, static_cast<int32_t>(stream.size()));
        EXPECT_LE(reads, 5);
    } else {
        // Not ended there: the altimeter falls silent and the silence ends the stream, incomplete.
        EXPECT_EQ(rig.lastStreamEnd, link::StreamEnd::Silence);
        EXPECT_EQ(rig.flights->ReceivedBytes, static_cast<int32_t>(stream.size()));
        EXPECT_LT(reads, 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Tails, EndMarkWindow,
                         ::testing::Values(EndMarkCase{0, true}, EndMarkCase{10, true},
                                           EndMarkCase{11, false}),
                         [](const auto& info) { return "tail" + std::to_string(info.param.tail); });

TEST(Download, HeaderTemperatureOfTheBmp280Family) {
    // The byte is signed: 0xFB is 251 - 256 = -5. For 0x19, which is 25, the field shows 20 and
    // not the byte's own value.
    for (auto [byte5, shown] : {std::pair<uint8_t, const char*>{0xFB, "-5"}, {0x19, "20"}}) {
        LinkRig rig;
        // Put8 comes after Image and so replaces the 22 that Image put at offset 5.
        rig.AddAltimeter(2500, Image(2500, 0).Put8(5, byte5).Samples(30, kT280, kP280).Build(true));
        (void)rig.Read();
        EXPECT_EQ(rig.Header().temperature, shown);
    }
}

TEST(Download, SixteenSampleWordsAreTheLeastThatCount) {
    // Old hardware: (length - 32) / 2 words, the end mark included.
    for (auto [words, outcome] :
         {std::pair{20, DownloadOutcome::Flight}, {15, DownloadOutcome::NoMeasurement}}) {
        LinkRig rig;
        std::vector<uint8_t> stream = Image(1500, 2).Build();
        // The end mark is itself the last word, hence words - 1. For 20 words, 38 bytes go in
        // before it and 38 + 2 = 40 bytes make 20 words; for 15 it is 28 + 2 = 30.
        stream.insert(stream.end() - 2, static_cast<std::size_t>(2 * (words - 1)), 0x11);
        rig.AddAltimeter(1500, stream);
        EXPECT_EQ(rig.Read(), outcome);
        if (outcome == DownloadOutcome::Flight) {
            EXPECT_EQ(rig.flights->DataWordCount, 20);
            EXPECT_TRUE(rig.flights->MainFlight.Valid);
        } else {
            EXPECT_EQ(rig.prompts.Texts(), std::vector<std::string>{"No measurement "});
            // A measurement that is too short is not taken into the flight state, so the count is
            // 0 and not 15. The exchange itself went well, which is why the connection stays open.
            EXPECT_EQ(rig.flights->DataWordCount, 0);
            EXPECT_FALSE(rig.flights->MainFlight.Valid);
            EXPECT_TRUE(rig.adapter.IsOpen());
        }
    }
}

TEST(Download, Bmp280StreamOf100BytesHas29Words) {
    LinkRig rig;
    std::vector<uint8_t> stream = Image(2500, 0, 14).Build(true); // 34+56+8 = 98
    // One extra word before the end mark: (100 - 34) / 2 = 33 words, less the 4 of the trailer
    // leaves 29, of which 28 come from the 14 samples.
    stream.insert(stream.end() - 2, {0, 0});
    ASSERT_EQ(stream.size(), 100u);
    rig.AddAltimeter(2500, stream);
    (void)rig.Read();
    EXPECT_EQ(rig.flights->DataWordCount, 29);
}

TEST(Download, ZeroBlockCountShowsZeroPercent) {
    LinkRig rig("default");
    // No answer to the size request: the count keeps its 0 and nothing divides by it.
    rig.port.AddFault({sim::FaultKind::NoAnswer, 'B'});
    // The flight is still read without its size, unlike after silence on '4' or 'D', which ends
    // the read.
    EXPECT_EQ(rig.Read(), DownloadOutcome::Flight);
    for (const int p : rig.observer.progress)
        EXPECT_EQ(p, 0);
}

TEST(Download, StreamLongerThanTheReceiveBufferStopsAtItsEnd) {
    LinkRig rig;
    // At 4 bytes a sample this makes 160000 bytes of samples, meant to outgrow the receive buffer.
    std::vector<uint8_t> stream = Image(2500, 0, 40000).Build(true);
    stream.resize(stream.size() - 2); // and no end mark either
    rig.AddAltimeter(2500, stream);
    EXPECT_EQ(rig.Read(), DownloadOutcome::Incomplete);
    EXPECT_EQ(rig.lastStreamEnd, link::StreamEnd::Full);
    // The count must stop exactly at the buffer's size: one byte more would be a write past its
    // end.
    EXPECT_EQ(rig.flights->ReceivedBytes, kReceiveBufferSize);
    EXPECT_LT(rig.CountCalls("read"), 600);
}

TEST(Download, SamplingCodeWithoutListItemShowsEmptyText) {
    LinkRig rig;
    // A Tellim on old hardware has the short list: code 6 has no item there.
    rig.AddAltimeter(1500, Image(1500, 6, 30).Build(), 19, 5);
    // A code without an item costs the sampling text alone; the flight is still read, and the list
    // must not be indexed past its end.
    EXPECT_EQ(rig.Read(), DownloadOutcome::Flight);
    EXPECT_EQ(rig.Header().sampling, "");
}

} // namespace
} // namespace alt::testing
