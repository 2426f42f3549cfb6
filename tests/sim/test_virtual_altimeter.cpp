// The virtual altimeter's answers, its memory of written settings and its FT201X-like timing.
#include <gtest/gtest.h>

#include <array>

#include "sim/profiles.h"
#include "sim/sim_port.h"

namespace alt::sim {
namespace {

using link::FT_HANDLE;
using link::FT_OK;

// One virtual altimeter on an opened simulated port. Time comes from the shared virtual clock, so
// tests can demand exact microseconds. The clock must stay declared before the port, which is
// initialized from it.
struct Bench {
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
    SimulatedPort port{clock};
    FT_HANDLE handle = nullptr;

    explicit Bench(const std::string& profile = "default") {
        port.AddDevice(MakeAltimeter(*FindProfile(profile)));
        std::array<char, 64> d{};
        std::array<char*, 2> p{d.data(), nullptr};
        uint32_t n = 0;
        port.ListDevices(p.data(), &n, 0);
        port.Open(0, &handle);
        // The read time-out of 80 ms is the 80000 microseconds that the timing test expects;
        // change both together.
        port.SetTimeouts(handle, 80, 30);
    }
    // Sends one frame of eight bytes and returns what arrived, cut to the bytes really read. A
    // silent device gives an empty vector. Asking for more than the answer holds makes the read
    // last until its time-out, so callers that know the length pass it as `room`.
    std::vector<uint8_t> Exchange(Frame frame, uint32_t room = 8) {
        uint32_t written = 0;
        port.Write(handle, frame.data(), 8, &written);
        std::vector<uint8_t> answer(room);
        uint32_t got = 0;
        port.Read(handle, answer.data(), room, &got);
        answer.resize(got);
        return answer;
    }
};

TEST(VirtualAltimeter, ReadReturnsAtItsLengthOrExactlyAtItsTimeOut) {
    Bench b;
    const int64_t t0 = b.clock->NowMicros();
    // The room equals the answer's two bytes, so the read ends as soon as they are in, before the
    // time-out.
    EXPECT_EQ(b.Exchange({'e', 'T'}, 2), (std::vector<uint8_t>{0x5A, 0xA5}));
    const int64_t answered = b.clock->NowMicros() - t0;
    EXPECT_GT(answered, 0);
    EXPECT_LT(answered, 80000);

    const int64_t t1 = b.clock->NowMicros();
    EXPECT_EQ(b.Exchange({'e', 'T'}, 16).size(), 2u); // fewer bytes than asked: the time-out ends the read
    EXPECT_EQ(b.clock->NowMicros() - t1, 80000);

    const int64_t t2 = b.clock->NowMicros();
    EXPECT_TRUE(b.Exchange({'e', 'X'}).empty()); // unknown letter: silence
    EXPECT_EQ(b.clock->NowMicros() - t2, 80000);
}

TEST(VirtualAltimeter, StreamArrivesAtTheWireRate) {
    Bench b("long");
    uint32_t written = 0;
    Frame f{'e', '1'};
    b.port.Write(b.handle, f.data(), 8, &written);
    std::vector<uint8_t> chunk(256);
    uint32_t got = 0;
    // This read also contains the wait before the stream starts, so its duration is not measured.
    // The clock is read right after it, and the second chunk then costs exactly 256 byte times.
    b.port.Read(b.handle, chunk.data(), 256, &got); // the first chunk, after the stream latency
    const int64_t t0 = b.clock->NowMicros();
    b.port.Read(b.handle, chunk.data(), 256, &got);
    EXPECT_EQ(got, 256u);
    EXPECT_EQ(b.clock->NowMicros() - t0, 256 * b.port.Timing().microsPerByte);
}

TEST(VirtualAltimeter, WrittenSettingsAreReadBack) {
    // All settings are written before the first is read back, so a write that disturbed an earlier
    // one would show. Numbers travel low byte first: 0x39, 0x05 is 0x0539, or 1337, and 0x2C, 0x01
    // is 300.
    Bench b("q2b");
    EXPECT_EQ(b.Exchange({'e', '5', 0x39, 0x05, 0, 0x2C, 0x01, 0x03}, 2)[1],
              0xA5); // competitor 1337, trigger 300
    EXPECT_EQ(b.Exchange({'e', 'C', 0}, 2)[1], 0xA5);
    EXPECT_EQ(b.Exchange({'e', 'E', 0x2C, 0x01, 25, 0}, 2)[1], 0xA5);                  // 300 s, 2.5 s
    // 0x60, 0xEA is 60000, which counts hundredths of a second, while the 25 written above counts
    // tenths.
    EXPECT_EQ(b.Exchange({'e', '7', 0x60, 0xEA, 0x90, 0x01, 0x46, 0x00}, 2)[1], 0xA5); // 600 s, 400, 70 m

    const auto four = b.Exchange({'e', '4'});
    ASSERT_EQ(four.size(), 8u);
    EXPECT_EQ(four[0] | four[1] << 8, 1337);
    EXPECT_EQ(four[5] | four[6] << 8, 300);
    // Only the low four bits carry the 3 written as the frame's last byte; the top bit of this
    // byte is the flag the reset test looks at.
    EXPECT_EQ(four[7] & 0x0F, 3);
    EXPECT_EQ(b.Exchange({'e', 'B'})[0] & 1, 0);
    const auto d = b.Exchange({'e', 'D'});
    EXPECT_EQ(d[0] | d[1] << 8, 300);
    EXPECT_EQ(d[2] | d[3] << 8, 25);
    EXPECT_EQ(d[5], 21); // Q2B firmware year
    const auto six = b.Exchange({'e', '6'});
    EXPECT_EQ(six[0] | six[1] << 8, 60000);
    EXPECT_EQ(six[2] | six[3] << 8, 400);
    EXPECT_EQ(six[4] | six[5] << 8, 70);
}

TEST(VirtualAltimeter, OldDeviceAnswersSizeAfterIdentityAndFirmwareOtherwise) {
    Bench b("bmp180");
    // The identity request decides what follows: the first 'D' after it answers with sizes, the
    // next one with the firmware. Another exchange put between these lines could change what is
    // tested.
    b.Exchange({'e', '4'});
    const auto size = b.Exchange({'e', 'D'});
    EXPECT_EQ(size[2] | size[3] << 8, 10000);
    EXPECT_GT(size[4] | size[5] << 8, 0);
    const auto firmware = b.Exchange({'e', 'D'});
    EXPECT_EQ(firmware[4], 5);
    EXPECT_EQ(firmware[5], 19);
}

TEST(VirtualAltimeter, ResetNeedsItsParametersAndClearsTheNewFlag) {
    Bench b;
    EXPECT_TRUE(b.Exchange({'e', '2', 0, 0}, 2).empty());
    EXPECT_EQ(b.Exchange({'e', '2', '2', '3'}, 2), (std::vector<uint8_t>{0xAA, 0xAA}));
    EXPECT_EQ(b.Exchange({'e', '4'})[7] & 0x80, 0);
}

TEST(VirtualAltimeter, FaultsShapeTheAnswer) {
    struct Case {
        Fault fault;
        std::vector<uint8_t> hello;
    };
    const std::vector<Case> cases = {
        {{FaultKind::NoAnswer, 'T'}, {}},
        {{FaultKind::ShortAnswer, 'T'}, {0x5A}},
        {{FaultKind::LongAnswer, 'T'}, {0x5A, 0xA5, 0x00}},
        {{FaultKind::WrongByte, 'T', 0, 1}, {0x5A, 0xA4}},
        {{FaultKind::LateAnswer, 'T'}, {}},
    };
    for (const auto& c : cases) {
        // A new bench for each case, so a fault cannot carry over into the next one.
        Bench b;
        b.port.AddFault(c.fault);
        // Sixteen bytes of room is more than the longest answer, so the surplus byte of LongAnswer
        // is seen. WrongByte changes the byte at index 1, from 0xA5 to 0xA4, and LateAnswer looks
        // like silence because nothing arrives within the 80 ms.
        EXPECT_EQ(b.Exchange({'e', 'T'}, 16), c.hello) << FaultName(c.fault.kind);
    }
}

TEST(VirtualAltimeter, UnpluggedAdapterFailsAndDisappearsFromTheList) {
    Bench b;
    // The adapter goes after 100 bytes of the stream: the first read still succeeds with those 100
    // of 256, and the failure shows only on the next read.
    b.port.AddFault({FaultKind::UnpluggedMidStream, '1', 0, 100});
    Frame f{'e', '1'};
    uint32_t n = 0;
    b.port.Write(b.handle, f.data(), 8, &n);
    std::vector<uint8_t> chunk(256);
    EXPECT_EQ(b.port.Read(b.handle, chunk.data(), 256, &n), FT_OK);
    EXPECT_EQ(n, 100u);
    // `n` still holds 100 here, so the zero checked next proves that a failing read resets the
    // count.
    EXPECT_NE(b.port.Read(b.handle, chunk.data(), 256, &n), FT_OK);
    EXPECT_EQ(n, 0u);
    std::array<char, 64> d{};
    std::array<char*, 2> p{d.data(), nullptr};
    b.port.ListDevices(p.data(), &n, 0);
    EXPECT_EQ(n, 0u);
}

} // namespace
} // namespace alt::sim
