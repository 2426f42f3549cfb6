/*
 * Implements the D2XX-style port calls on Linux tty devices. ListDevices fills the port table from
 * sysfs or from one fixed path, Open turns an index of that listing into a raw, exclusive
 * descriptor, and the handle it gives out is what the other calls look up. Descriptors are
 * non-blocking, so Read and Write do their own waiting with poll against a deadline. A listing
 * must therefore come before Open, and handles end with Close or with the backend itself.
 */
#include "link/tty_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "link/backend_factory.h"

namespace alt::link {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TtyBackend::Port {
    int fd = -1;
    uint32_t readTimeoutMs = 0; // D2XX default: reads wait until the asked length arrived
    uint32_t writeTimeoutMs = 0;
};

namespace {

std::string ReadFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The product string of the USB device a tty belongs to: the tty's "device" link names the USB
// interface, whose parent directory is the USB device with its "product" file.
std::string UsbProductOf(const fs::path& ttyClassEntry) {
    std::error_code ec;
    // The class entry is reached through symbolic links; resolving them first makes the parent
    // steps below follow the real device tree.
    const fs::path interface = fs::canonical(ttyClassEntry / "device", ec);
    if (ec) return {};
    for (fs::path dir = interface; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        // Both files are required, so a directory that merely has a "product" file is not taken
        // for the USB device.
        if (fs::exists(dir / "product", ec) && fs::exists(dir / "idVendor", ec))
            return ReadFirstLine(dir / "product");
    }
    return {};
}

// Skips the six characters of "ttyUSB" and reads the number, so "ttyUSB10" gives 10. A suffix that
// is not a number, or is too large, gives 1 << 30 and sorts behind ordinary ports.
int TtyNumber(const std::string& name) {
    try {
        return std::stoi(name.substr(6));
    } catch (...) {
        return 1 << 30;
    }
}

// Sets 115200 baud, 8 data bits, no parity, one stop bit and no flow control. Software flow
// control has to be off because XON and XOFF are ordinary byte values in binary data and would be
// swallowed.
bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return false;
    cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CRTSCTS | CSTOPB);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at zero a read returns at once with whatever is there, possibly nothing; the
    // waiting is left to poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    // Rounds up to whole milliseconds: 1500 µs left gives 2, and 1 µs gives 1. Rounding down would
    // return 0 early, which the callers take as an expired deadline.
    return static_cast<int>((left + 999) / 1000);
}

} // namespace

std::vector<TtyDevice> EnumerateUsbSerialDevices(const std::string& sysRoot, const std::string& devRoot) {
    std::vector<std::pair<int, TtyDevice>> found;
    std::error_code ec;
    // With the error code overload, a missing or unreadable directory yields an empty loop and so
    // an empty list, not an exception.
    for (const auto& entry : fs::directory_iterator(sysRoot, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ttyUSB", 0) != 0) continue;
        found.push_back({TtyNumber(name), {devRoot + "/" + name, UsbProductOf(entry.path())}});
    }
    // Sorts by number, since by name ttyUSB10 would come before ttyUSB2. Open's index refers to
    // this order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TtyDevice> devices;
    for (auto& [number, device] : found)
        devices.push_back(std::move(device));
    return devices;
}

TtyBackend::TtyBackend() = default;
TtyBackend::TtyBackend(std::string portPath) : fixedPort_(std::move(portPath)) {}

TtyBackend::~TtyBackend() {
    for (const auto& port : ports_.Open()) {
        if (port->fd >= 0) {
            // Exclusive mode belongs to the terminal and not to the descriptor, so it is lifted
            // before the close.
            ioctl(port->fd, TIOCNXCL);
            ::close(port->fd);
        }
    }
}

FT_STATUS TtyBackend::ListDevices(char** buffers, uint32_t* count, uint32_t /*flags*/) {
    return ports_.List(
        fixedPort_, [] { return EnumerateUsbSerialDevices(); }, buffers, count);
}

FT_STATUS TtyBackend::Open(int index, FT_HANDLE* handle) {
    lastOpenDenied_ = false;
    if (handle) *handle = nullptr;
    const SerialDevice* device = ports_.ListedAt(index);
    if (!device) return FT_DEVICE_NOT_FOUND;
    const std::string& path = device->path;
    // O_NONBLOCK keeps the open from waiting for a carrier and later lets poll govern the
    // time-outs. O_NOCTTY stops the port from becoming the controlling terminal, and O_CLOEXEC
    // keeps it out of programs started from here.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is read before any other call can change it; the flag tells missing permission
        // from other failures to open.
        lastOpenDenied_ = errno == EACCES || errno == EPERM;
        return FT_DEVICE_NOT_OPENED;
    }
    // Exclusive: a second program (or a second instance) must not read the altimeter's answers.
    if (ioctl(fd, TIOCEXCL) != 0 || !MakeRaw(fd)) {
        ::close(fd);
        return FT_DEVICE_NOT_OPENED;
    }
    auto port = std::make_unique<Port>();
    port->fd = fd;
    Port* added = ports_.Add(std::move(port));
    if (handle) *handle = added;
    return FT_OK;
}

FT_STATUS TtyBackend::SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) {
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    port->readTimeoutMs = readMs;
    port->writeTimeoutMs = writeMs;
    return FT_OK;
}

FT_STATUS TtyBackend::Purge(FT_HANDLE handle, uint32_t mask) {
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    // Either mask bit may be set alone: RX drops bytes received but not yet read, TX drops bytes
    // written but not yet sent.
    const bool rx = mask & FT_PURGE_RX, tx = mask & FT_PURGE_TX;
    if (!rx && !tx) return FT_OK;
    return tcflush(port->fd, rx && tx ? TCIOFLUSH : (rx ? TCIFLUSH : TCOFLUSH)) == 0 ? FT_OK : FT_IO_ERROR;
}

// Repeats partial writes until everything is handed to the driver, the deadline passes or the port
// fails. Unlike Read, running out of time is an error here; `written` still tells how much went
// out.
FT_STATUS TtyBackend::Write(FT_HANDLE handle, const void* buffer, uint32_t length, uint32_t* written) {
    if (written) *written = 0;
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const bool unlimited = port->writeTimeoutMs == 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(port->writeTimeoutMs);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(port->fd, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<uint32_t>(n);
            continue;
        }
        // EAGAIN means the output buffer is full and EINTR that a signal came; both go on to wait.
        // Anything else ends the write.
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        const int wait = unlimited ? -1 : RemainingMs(deadline);
        if (!unlimited && wait == 0) break;
        pollfd p{port->fd, POLLOUT, 0};
        // Without a time limit an interrupted poll just leads to another attempt.
        if (::poll(&p, 1, wait) <= 0 && !unlimited) break;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
    }
    if (written) *written = done;
    return done == length ? FT_OK : FT_IO_ERROR;
}

FT_STATUS TtyBackend::Read(FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) {
    if (read) *read = 0;
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    auto* bytes = static_cast<uint8_t*>(buffer);
    const bool unlimited = port->readTimeoutMs == 0;
    // One deadline covers the whole call, so bytes trickling in do not extend it.
    const auto deadline = Clock::now() + std::chrono::milliseconds(port->readTimeoutMs);
    uint32_t got = 0;
    bool gone = false;
    // Returns when the asked length arrived or the time-out expired, like the D2XX read.
    while (got < length) {
        const ssize_t n = ::read(port->fd, bytes + got, length - got);
        if (n > 0) {
            got += static_cast<uint32_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            gone = true; // EIO: the adapter was unplugged or the other end closed
            break;
        }
        const int wait = unlimited ? -1 : RemainingMs(deadline);
        // The time-out ends the loop with `gone` still false, so a short or empty read returns
        // FT_OK and the caller must check the count.
        if (!unlimited && wait == 0) break;
        pollfd p{port->fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno != EINTR) {
            gone = true;
            break;
        }
        if (ready > 0 && (p.revents & (POLLERR | POLLNVAL))) {
            gone = true;
            break;
        }
        // A hang-up may come with bytes still buffered; while POLLIN is set the loop keeps reading
        // them.
        if (ready > 0 && (p.revents & POLLHUP) && !(p.revents & POLLIN)) {
            gone = true;
            break;
        }
    }
    if (read) *read = got;
    // Bytes that arrived before a failure are delivered with FT_OK. If 5 of 8 came before an
    // unplug, the caller gets 5, and the error is reported by a read that gets none.
    return gone && got == 0 ? FT_IO_ERROR : FT_OK;
}

FT_STATUS TtyBackend::Close(FT_HANDLE handle) {
    // Taking the port out of the table first makes the handle invalid at once, so closing it twice
    // gives FT_INVALID_HANDLE and not a second close of the descriptor.
    const std::unique_ptr<Port> port = ports_.Remove(handle);
    if (!port) return FT_INVALID_HANDLE;
    ioctl(port->fd, TIOCNXCL);
    ::close(port->fd);
    return FT_OK;
}

AdapterKind SystemSerialAdapter() {
    return AdapterKind::Tty;
}

std::unique_ptr<SerialBackend> MakeSerialBackend(const std::string& port) {
    if (port.empty()) return std::make_unique<TtyBackend>();
    return std::make_unique<TtyBackend>(port);
}

bool SerialPortPresent(const std::string& port) {
    // F_OK tests existence only; whether the port may be opened shows in Open.
    return ::access(port.c_str(), F_OK) == 0;
}

} // namespace alt::link
