// The kernel tty backend: a download over a pseudo-terminal with the virtual altimeter on the other
// end, and the device list read from a sysfs tree.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "link/adapter.h"
#include "link/download.h"
#include "link/tty_backend.h"
#include "sim/profiles.h"
#include "sim/serial_peer.h"
#include "support/recording_observer.h"
#include "support/recording_prompts.h"

namespace alt::testing {
namespace {

namespace fs = std::filesystem;

// Puts the virtual altimeter at the master end of a pseudo-terminal, served by its own thread, and
// gives out the path of the slave end, which the backend opens as it would a serial device.
class PseudoTerminalPeer {
  public:
    explicit PseudoTerminalPeer(std::shared_ptr<sim::Altimeter> altimeter)
        : altimeter_(std::move(altimeter)) {
        // Raw mode keeps the terminal layer from echoing, translating line ends or acting on
        // control characters, any of which would alter the binary frames.
        termios raw{};
        cfmakeraw(&raw);
        char name[256] = {};
        // On failure no thread is started and Path() stays empty, which is how a test can tell.
        if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) return;
        path_ = name;
        // With a blocking master, a read without data could hold the thread, and then the join in
        // the destructor would wait for ever.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        // Started last, when the descriptors it works with are set. It keeps a pointer to this
        // object, which the atomic and the thread's captured address oblige to stay where it is.
        thread_ = std::thread([this] { sim::ServeSerialPeer(*altimeter_, master_, stop_); });
    }
    ~PseudoTerminalPeer() {
        // The order matters: the thread is told to stop and joined before the descriptors are
        // closed, or it could still be using a closed or reused number. After a failed openpty
        // there is no thread to join.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    const std::string& Path() const { return path_; }

  private:
    std::shared_ptr<sim::Altimeter> altimeter_;
    // The slave end is held open for the whole life of the peer. On Linux, reading the master
    // fails once no slave descriptor is open, which would otherwise happen before the backend
    // opens the line or after it closes it.
    int master_ = -1, slave_ = -1;
    std::string path_;
    // Atomic because the destructor sets it on the test's thread while the serving thread has a
    // reference to it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(TtyBackend, DownloadOverAPseudoTerminal) {
    const sim::Profile profile = *sim::FindProfile("bmp180");
    PseudoTerminalPeer peer(sim::MakeAltimeter(profile));
    ASSERT_FALSE(peer.Path().empty());

    link::TtyBackend port(peer.Path());
    DeviceIdentity device;
    auto state = std::make_unique<FlightState>();
    RecordingPrompts prompts;
    const Language language = Language::English;
    RecordingObserver observer(prompts, language);
    link::Adapter adapter(port, device);
    link::DownloadResult download = link::DownloadFlight(adapter, observer);
    ASSERT_EQ(download.outcome.kind, link::OutcomeKind::Ok) << download.outcome.detail.step;
    // The download is moved from here, so its outcome has to be checked before this line.
    ASSERT_EQ(commands::TakeDownloadedFlight(*state, std::move(download), device.ModelCode()),
              commands::TakeOutcome::Flight);
    EXPECT_TRUE(prompts.messages.empty());
    // The expected values come from the recipe the altimeter was made with: its apex to within a
    // metre, and the byte count of the same flight synthesised again.
    EXPECT_NEAR(state->Main.Maximum, profile.recipe.shape.apexMetres, 1.0);
    EXPECT_EQ(state->ReceivedBytes,
              static_cast<int32_t>(sim::SynthesizeFlight(profile.recipe).stream.size()));
    EXPECT_TRUE(adapter.AdapterClose());
}

// An altimeter that sends part of its flight and falls silent, over a real serial line on the machine's
// clock: the silence ends the stream in seconds, not after the read limit's minutes.
TEST(TtyBackend, SilentAltimeterEndsTheStreamInSeconds) {
    // At 64 bytes a block the announced size is 4096 bytes, so 300 bytes can neither complete the
    // flight nor overrun it, and only silence is left to end the stream.
    std::vector<uint8_t> stream(300, 0x11); // no end mark, and 64 blocks announced
    auto altimeter = std::make_shared<sim::Altimeter>(sim::Identity{2500, 24, 3}, stream);
    altimeter->SetBlockCountOverride(64);
    PseudoTerminalPeer peer(altimeter);
    ASSERT_FALSE(peer.Path().empty());
    link::TtyBackend port(peer.Path());
    DeviceIdentity device;
    RecordingPrompts prompts;
    const Language language = Language::English;
    RecordingObserver observer(prompts, language);
    link::Adapter adapter(port, device);
    const auto start = std::chrono::steady_clock::now();
    const link::DownloadResult download = link::DownloadFlight(adapter, observer);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(download.outcome.kind, link::OutcomeKind::Incomplete);
    EXPECT_EQ(download.streamEnd, link::StreamEnd::Silence);
    EXPECT_FALSE(download.complete);
    EXPECT_EQ(download.received, 300);
    // Generous: the read limit alone would have taken more than five minutes.
    EXPECT_LT(took, std::chrono::seconds(60));
    adapter.AdapterClose();
}

TEST(TtyBackend, ReadReturnsAtItsTimeOutWhenTheAnswerIsShort) {
    PseudoTerminalPeer peer(sim::MakeAltimeter(*sim::FindProfile("default")));
    link::TtyBackend port(peer.Path());
    std::array<char, 64> d{};
    // One buffer for the single description expected, with a null pointer ending the list.
    std::array<char*, 2> p{d.data(), nullptr};
    uint32_t n = 0;
    ASSERT_EQ(port.ListDevices(p.data(), &n, 0), link::FT_OK);
    EXPECT_EQ(n, 1u);
    EXPECT_STREQ(d.data(), "FT201X");
    link::FT_HANDLE h = nullptr;
    ASSERT_EQ(port.Open(0, &h), link::FT_OK);
    port.SetTimeouts(h, 80, 30);
    // The six bytes not named are zero, which fills the frame to its eight bytes.
    const uint8_t hello[8] = {'e', 'T'};
    port.Write(h, hello, 8, &n);
    uint8_t answer[16] = {};
    const auto start = std::chrono::steady_clock::now();
    // Sixteen bytes are asked for and two come, so the read has to wait out its 80 ms and then
    // hand over the two it has. Only the lower bound is checked, as a busy machine may take
    // longer.
    port.Read(h, answer, 16, &n);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(answer[1], 0xA5);
    EXPECT_GE(waited, std::chrono::milliseconds(80));
    port.Close(h);
}

TEST(TtyBackend, ListsUsbSerialDevicesWithTheirProductStrings) {
    // The process number keeps runs at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("altimetr-sysfs-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path usb = root / "devices/usb1/1-1";
    for (int i : {0, 1, 10})
        fs::create_directories(usb / ("1-1:1." + std::to_string(i)));
    // The unnamed stream is closed at the end of the statement, so the text is on disc before the
    // list is read. The newline must not show up in the description.
    std::ofstream(usb / "product") << "FT201X USB I2C\n";
    std::ofstream(usb / "idVendor") << "0403\n";
    fs::create_directories(root / "class/tty/ttyUSB10");
    fs::create_directories(root / "class/tty/ttyUSB1");
    fs::create_directories(root / "class/tty/ttyS0");
    // As in sysfs, the device link leads to an interface folder, while the product string lies in
    // the folder above it, so the description has to be looked up from the parent.
    fs::create_symlink(usb / "1-1:1.10", root / "class/tty/ttyUSB10/device");
    fs::create_symlink(usb / "1-1:1.1", root / "class/tty/ttyUSB1/device");

    const auto devices = link::EnumerateUsbSerialDevices((root / "class/tty").string(), "/dev");
    // Two of the three entries: ttyS0 has no device link and is left out.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].path, "/dev/ttyUSB1");
    EXPECT_EQ(devices[1].path, "/dev/ttyUSB10");
    EXPECT_EQ(devices[0].description, "FT201X USB I2C");
    fs::remove_all(root);
}

} // namespace
} // namespace alt::testing
