#include "link/com_backend_win32.h"

// windows.h first: SetupAPI's header needs its types.
#include <windows.h>

#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <map>

#include "link/backend_factory.h"
#include "platform/wide_text_win32.h"

namespace alt::link {

// Held through unique_ptr, so its address, which is the caller's FT_HANDLE, stays the same while
// open_ grows or shrinks.
struct ComBackend::Port {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {

// COM12 -> 12; anything else sorts last.
int ComNumber(const std::string& name) {
    // 1 << 30 doubles as the mark for "not a COM port", which the functions below test for. A name
    // needs at least one character after the prefix, whose case does not matter.
    if (name.size() < 4 || _strnicmp(name.c_str(), "COM", 3) != 0) return 1 << 30;
    try {
        // stoi throws when no digit follows or the number overflows; both end in the same mark.
        return std::stoi(name.substr(3));
    } catch (...) {
        return 1 << 30;
    }
}

// The name CreateFileW opens: \\.\COM10 (the bare name works for COM1 to COM9 only).
std::wstring DeviceName(const std::string& port) {
    // A name that already has the prefix must not get it twice.
    if (port.rfind("\\\\.\\", 0) == 0) return platform::Wide(port);
    return platform::Wide("\\\\.\\" + port);
}

// Empty on failure, for a value that is no plain string, and for one too long for the buffer.
std::string RegistryText(HKEY key, const wchar_t* value) {
    wchar_t text[256] = {};
    // Registry strings may be stored without a terminator. Offering one character less than the
    // zeroed array holds keeps the text terminated.
    DWORD size = sizeof(text) - sizeof(wchar_t), type = 0;
    if (::RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return platform::Utf8(text);
}

// The ports of class "Ports" in the device manager: name and the USB product string the device gave
// (the bus-reported description), else the driver's description.
void AddDeviceManagerPorts(std::map<std::string, std::string>& ports) {
    // DIGCF_PRESENT leaves out ports whose adapter was once installed but is not plugged in now.
    HDEVINFO set = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE) return;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        HKEY key = ::SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE) continue;
        const std::string name = RegistryText(key, L"PortName");
        ::RegCloseKey(key);
        // The class also holds printer ports (LPT1), and a failed lookup gives an empty name; both
        // are dropped here.
        if (ComNumber(name) == 1 << 30) continue;
        wchar_t text[256] = {};
        DWORD type = 0;
        std::string description;
        // DEVPKEY_Device_BusReportedDeviceDesc: {540b947e-8b40-45bc-a8a2-6a0b894cbda2}, 4.
        static const DEVPROPKEY kBusReported = {
            {0x540b947e, 0x8b40, 0x45bc, {0xa8, 0xa2, 0x6a, 0x0b, 0x89, 0x4c, 0xbd, 0xa2}}, 4};
        DEVPROPTYPE propertyType = 0;
        // The bus-reported text is tried first because the driver's description names the driver's
        // idea of the device, not the product string. If both calls fail, the port is still
        // listed, with an empty description.
        if (::SetupDiGetDevicePropertyW(set, &device, &kBusReported, &propertyType,
                                        reinterpret_cast<BYTE*>(text), sizeof(text) - sizeof(wchar_t),
                                        nullptr, 0)) {
            description = platform::Utf8(text);
        } else if (::SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_DEVICEDESC, &type,
                                                       reinterpret_cast<BYTE*>(text),
                                                       sizeof(text) - sizeof(wchar_t), nullptr)) {
            description = platform::Utf8(text);
        }
        ports[name] = description;
    }
    ::SetupDiDestroyDeviceInfoList(set);
}

// The names of a registry key's values (Wine's Ports) or their data (the serial map).
void AddRegistryPorts(std::map<std::string, std::string>& ports, const wchar_t* path, bool namesAreValues) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256] = {}, data[256] = {};
        // Set anew on each pass, as the call overwrites both with the lengths it found. nameLength
        // counts characters, dataSize bytes.
        DWORD nameLength = 255, dataSize = sizeof(data) - sizeof(wchar_t), type = 0;
        const LONG status = ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                            reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        // In the serial map the value's name is a device path and its data the COM name; in Wine's
        // key the COM name is the value's name.
        const std::string port = platform::Utf8(namesAreValues ? name : data);
        // emplace leaves an existing entry alone, so a port the device manager described keeps its
        // description.
        if (ComNumber(port) != 1 << 30) ports.emplace(port, std::string());
    }
    ::RegCloseKey(key);
}

} // namespace

std::vector<SerialDevice> EnumerateComPorts() {
    // Keyed by port name, so a port found in several sources is listed once.
    std::map<std::string, std::string> ports;
    AddDeviceManagerPorts(ports);
    AddRegistryPorts(ports, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", false);
    AddRegistryPorts(ports, L"Software\\Wine\\Ports", true);
    std::vector<SerialDevice> devices;
    for (auto& [name, description] : ports)
        devices.push_back({name, description});
    // The map yields text order, with COM10 before COM2; sorting by number gives COM2, COM10.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const auto& a, const auto& b) { return ComNumber(a.path) < ComNumber(b.path); });
    return devices;
}

ComBackend::ComBackend() = default;
// An empty name acts like the default constructor, since ListDevices tests fixedPort_ for being
// empty.
ComBackend::ComBackend(std::string port) : fixedPort_(std::move(port)) {}

ComBackend::~ComBackend() {
    for (const auto& port : ports_.Open())
        ::CloseHandle(port->handle);
}

FT_STATUS ComBackend::ListDevices(char** buffers, uint32_t* count, uint32_t /*flags*/) {
    return ports_.List(
        fixedPort_, [] { return EnumerateComPorts(); }, buffers, count);
}

FT_STATUS ComBackend::Open(int index, FT_HANDLE* handle) {
    lastOpenDenied_ = false;
    if (handle) *handle = nullptr;
    const SerialDevice* device = ports_.ListedAt(index);
    if (!device) return FT_DEVICE_NOT_FOUND;
    // No sharing: a second program (or a second instance) must not read the altimeter's answers.
    const HANDLE h = ::CreateFileW(DeviceName(device->path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        lastOpenDenied_ = ::GetLastError() == ERROR_ACCESS_DENIED;
        return FT_DEVICE_NOT_OPENED;
    }
    // 115200 baud, 8 data bits, no parity, one stop bit, no flow control: as the FT201X is set.
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    bool ready = ::GetCommState(h, &dcb);
    if (ready) {
        dcb.BaudRate = CBR_115200;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
        ready = ::SetCommState(h, &dcb);
    }
    if (!ready) {
        ::CloseHandle(h);
        return FT_DEVICE_NOT_OPENED;
    }
    auto port = std::make_unique<Port>();
    port->handle = h;
    Port* added = ports_.Add(std::move(port));
    if (handle) *handle = added;
    // D2XX's default: reads and writes wait until the whole length went through.
    SetTimeouts(added, 0, 0);
    return FT_OK;
}

FT_STATUS ComBackend::SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) {
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    // A read returns when the asked length arrived or `readMs` passed since it began (0: no limit),
    // like the D2XX read; the same for a write.
    COMMTIMEOUTS timeouts{};
    // With no interval limit a gap between bytes does not end a read. Asked for 8 bytes with
    // readMs 200, a read that gets 5 returns after 200 ms with those 5.
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = readMs;
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = writeMs;
    return ::SetCommTimeouts(port->handle, &timeouts) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS ComBackend::Purge(FT_HANDLE handle, uint32_t mask) {
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    DWORD flags = 0;
    // CLEAR empties the driver's buffer, ABORT ends transfers still pending on that side.
    if (mask & FT_PURGE_RX) flags |= PURGE_RXCLEAR | PURGE_RXABORT;
    if (mask & FT_PURGE_TX) flags |= PURGE_TXCLEAR | PURGE_TXABORT;
    if (flags == 0) return FT_OK;
    return ::PurgeComm(port->handle, flags) ? FT_OK : FT_IO_ERROR;
}

FT_STATUS ComBackend::Write(FT_HANDLE handle, const void* buffer, uint32_t length, uint32_t* written) {
    if (written) *written = 0;
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    DWORD done = 0;
    const bool ok = ::WriteFile(port->handle, buffer, length, &done, nullptr);
    if (written) *written = done;
    // A write cut short counts as a failure; `written` still tells how much went through.
    return ok && done == length ? FT_OK : FT_IO_ERROR;
}

FT_STATUS ComBackend::Read(FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) {
    if (read) *read = 0;
    Port* port = Find(handle);
    if (!port) return FT_INVALID_HANDLE;
    DWORD got = 0;
    // A failed read with nothing read is the adapter gone (unplugged); a short one is the time-out.
    const bool ok = ::ReadFile(port->handle, buffer, length, &got, nullptr);
    if (read) *read = got;
    // A time-out is FT_OK even with 0 bytes, so callers have to look at the count. Bytes that came
    // before a failure are handed over as FT_OK too.
    return !ok && got == 0 ? FT_IO_ERROR : FT_OK;
}

FT_STATUS ComBackend::Close(FT_HANDLE handle) {
    const std::unique_ptr<Port> port = ports_.Remove(handle);
    if (!port) return FT_INVALID_HANDLE;
    ::CloseHandle(port->handle);
    return FT_OK;
}

AdapterKind SystemSerialAdapter() {
    return AdapterKind::Com;
}

std::unique_ptr<SerialBackend> MakeSerialBackend(const std::string& port) {
    if (port.empty()) return std::make_unique<ComBackend>();
    return std::make_unique<ComBackend>(port);
}

bool SerialPortPresent(const std::string& port) {
    // A COM name the system knows maps to a device; a full \\.\ name is taken as given.
    if (port.rfind("\\\\.\\", 0) == 0) return true;
    wchar_t target[512];
    // Asks for the name's mapping without opening the port, so one that another program holds
    // still counts as present.
    return ::QueryDosDeviceW(platform::Wide(port).c_str(), target, 512) != 0;
}

} // namespace alt::link
