/*
 * Runs the conversation with an altimeter behind an FT201X adapter, using one handle, one
 * eight-byte command frame and one receive buffer, all kept in link_. AdapterEnsureOpen comes
 * first: it greets over an existing connection or searches the listed devices for one that
 * answers. After that, Send fills and writes the frame and resets the answer count, and
 * AdapterRead appends what arrives; Request joins the two. Send does not check for an open handle
 * itself.
 */
#include "link/adapter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/notice.h"
#include "core/texts.h"
#include "link/exchange_observer.h"
#include "link/protocol_log.h"
#include "link/udev_rule_notice.h"

namespace alt::link {

namespace {
// Both limits are set on the handle right after opening, so they hold for the hello and for the
// requests that follow.
constexpr uint32_t kReadTimeoutMs = 80;
constexpr uint32_t kWriteTimeoutMs = 30;
// More room than the two bytes of a proper answer, so that a longer reply is recognised as wrong
// instead of being cut to fit.
constexpr uint32_t kHelloAnswerRoom = 16;
constexpr uint32_t kReadChunk = 256;
constexpr uint8_t kHelloAcknowledge = 0xA5;
// The enumeration has room for six descriptions; devices beyond the sixth are not considered.
constexpr int kDescriptionSlots = 6;
constexpr const char* kAdapterDescription = "FT201X";
} // namespace

// The api and device are held by reference and must outlive the adapter. The log may be null,
// which is why each use of it is guarded.
Adapter::Adapter(FtdiApi& api, DeviceIdentity& device, ProtocolLog* log, const Clock* clock)
    : api_(api), device_(device), log_(log), clock_(clock != nullptr ? *clock : MachineClock()) {}

// Sends the greeting and accepts exactly two bytes, the second being the acknowledge value. Bytes
// 2 to 7 of the frame go out as the previous command left them. The answer lands at the start of
// ReceiveBuffer, but ReceiveCount is not updated.
bool Adapter::Hello() {
    link_.CommandBuffer[0] = 'e';
    link_.CommandBuffer[1] = 'T';
    uint32_t written = 0;
    const FT_STATUS writeStatus = api_.Write(link_.AdapterHandle, link_.CommandBuffer.data(), 8, &written);
    if (log_) log_->Written(link_.CommandBuffer.data(), 8, writeStatus);
    uint32_t read = 0;
    const FT_STATUS readStatus =
        api_.Read(link_.AdapterHandle, link_.ReceiveBuffer.data(), kHelloAnswerRoom, &read);
    read = std::min(read, kHelloAnswerRoom); // a backend never delivers more than asked; do not trust it
    if (log_) log_->Read(link_.ReceiveBuffer.data(), read, kHelloAnswerRoom, readStatus);
    return read == 2 && link_.ReceiveBuffer[1] == kHelloAcknowledge;
}

void Adapter::AdapterEnsureOpen(Notifier& notifier) {
    if (IsOpen()) {
        if (Hello()) return;
        if (log_) log_->Note("hello on the open connection not answered; reopening");
        // The old handle has to be released first: the search below runs only while no connection
        // is open.
        AdapterClose();
    }

    std::array<std::array<char, kDescriptionBufferSize>, kDescriptionSlots> descriptions{};
    std::array<char*, kDescriptionSlots + 1> pointers{};
    for (int i = 0; i < kDescriptionSlots; ++i)
        pointers[i] = descriptions[i].data();
    // The extra null entry marks the end of the pointer list for ListDevices.
    pointers[kDescriptionSlots] = nullptr;

    uint32_t count = 0;
    const FT_STATUS listStatus =
        api_.ListDevices(pointers.data(), &count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION);
    if (log_)
        log_->Note("list devices: status " + std::to_string(listStatus) + ", " + std::to_string(count) +
                   " device(s)");

    bool accessDenied = false;
    bool adapterListed = false;
    if (listStatus == FT_OK && count > 0) {
        // The reported count may exceed the slots: with 8 devices only indices 0 to 5 have a
        // description to look at.
        const int considered = static_cast<int>(std::min<uint32_t>(count, kDescriptionSlots));
        for (int index = 0; index < considered && !IsOpen(); ++index) {
            descriptions[index].back() = '\0'; // a backend that filled the whole buffer still ends here
            const char* description = descriptions[index].data();
            if (std::strstr(description, kAdapterDescription) == nullptr) {
                if (log_) log_->Note("device " + std::to_string(index) + " '" + description + "' skipped");
                continue;
            }
            // Set before the open attempt, so an adapter that is present but fails leads to the
            // port error below and not to the notice that none was found.
            adapterListed = true;
            FT_HANDLE handle = nullptr;
            const FT_STATUS openStatus = api_.Open(index, &handle);
            if (log_) {
                log_->Note("open device " + std::to_string(index) + " '" + description + "': status " +
                           std::to_string(openStatus));
            }
            if (openStatus != FT_OK || handle == nullptr) {
                // One refusal is remembered across all candidates, so the access hint appears even
                // if a later adapter fails for another reason.
                accessDenied = accessDenied || api_.LastOpenDeniedAccess();
                AdapterClose();
                continue;
            }
            link_.AdapterHandle = handle;
            api_.SetTimeouts(handle, kReadTimeoutMs, kWriteTimeoutMs);
            // Bytes left over from an earlier session would change the length of the hello answer,
            // so both queues are emptied before the greeting.
            api_.Purge(handle, FT_PURGE_RX | FT_PURGE_TX);
            if (Hello()) return;
            // Closing clears the handle, which lets the loop condition go on to the next device.
            AdapterClose();
        }
    }

    if (!IsOpen() && !adapterListed) {
        // Nothing to talk to at all: not the protocol's failure, so not its message either.
        notifier.Notify(NoAdapterNotice());
    } else if (!IsOpen()) {
        Notice notice = Notice::Message(text::PortError, text::CaptionProblem);
        if (accessDenied)
            notice.lines.insert(notice.lines.end(), {&text::NoAccessRights, &text::NoAccessRightsFix});
        notifier.Notify(notice);
    }
}

bool Adapter::AdapterWrite(FT_HANDLE handle, const uint8_t* buffer, uint32_t length) {
    uint32_t written = 0;
    const FT_STATUS status = api_.Write(handle, buffer, length, &written);
    if (log_) log_->Written(buffer, length, status);
    return status == FT_OK;
}

// Does one read and returns the number of new bytes. Zero can mean a closed port, a full buffer, a
// failure or silence; LastReadFailed singles out the failure.
int Adapter::AdapterRead() {
    link_.LastReadFailed = false;
    if (!IsOpen()) return 0;
    auto& buffer = link_.ReceiveBuffer;
    buffer[0] = 0;
    // Link() hands out the count for writing, so it is forced into the buffer's range before it is
    // used as an offset.
    const int32_t offset = std::clamp<int32_t>(link_.ReceiveCount, 0, kReceiveBufferSize);
    // Appending stops at the end of the receive buffer.
    const uint32_t room = std::min<uint32_t>(kReadChunk, static_cast<uint32_t>(kReceiveBufferSize - offset));
    if (room == 0) return 0;
    uint32_t read = 0;
    const FT_STATUS status = api_.Read(link_.AdapterHandle, buffer.data() + offset, room, &read);
    read = std::min(read, room);
    if (log_) log_->Read(buffer.data() + offset, read, room, status);
    // The log above has already recorded these bytes; from here on they are ignored, and the next
    // read overwrites them.
    if (status != FT_OK) read = 0; // a read that fails counts as nothing
    link_.LastReadFailed = status != FT_OK;
    // Repeated reads build up one answer: 10 bytes and then 6 leave a count of 16.
    link_.ReceiveCount = offset + static_cast<int32_t>(read);
    return static_cast<int>(read);
}

void Adapter::Send(char letter, std::initializer_list<uint8_t> parameters) {
    // Without this reset the next read would append to the previous answer.
    link_.ReceiveCount = 0;
    link_.CommandBuffer[0] = 'e';
    link_.CommandBuffer[1] = static_cast<uint8_t>(letter);
    std::size_t at = 2;
    for (const uint8_t byte : parameters) {
        // Six parameters fit after the two leading bytes; a seventh is dropped.
        if (at >= link_.CommandBuffer.size()) break;
        link_.CommandBuffer[at++] = byte;
    }
    AdapterWrite(link_.AdapterHandle, link_.CommandBuffer.data(), 8);
}

// Reads only once, so a caller expecting more than one chunk continues with AdapterRead. A failed
// write is not reported here; it shows only in the missing answer.
int Adapter::Request(char letter, std::initializer_list<uint8_t> parameters) {
    Send(letter, parameters);
    return AdapterRead();
}

int Adapter::Request(char letter, std::initializer_list<uint8_t> parameters, ExchangeObserver& observer,
                     int waitMs) {
    Send(letter, parameters);
    // The pause belongs between write and read, giving the altimeter time beyond the read
    // time-out.
    if (waitMs > 0) observer.Wait(waitMs);
    return AdapterRead();
}

// Returns whether there was something to close. Clearing the handle makes a second call return
// false without reaching the api.
bool Adapter::AdapterClose() {
    if (!IsOpen()) return false;
    api_.Close(link_.AdapterHandle);
    if (log_) log_->Note("closed");
    link_.AdapterHandle = nullptr;
    return true;
}

} // namespace alt::link
