/*
 * Imitates an FTDI adapter whose bytes arrive by the clock. Write gathers bytes into 8-byte
 * frames, gets the altimeter's answer, passes it through ApplyFaults and queues it as a segment
 * with a start time. Read and Purge then work out from that start and the wire rate which bytes
 * have arrived. ListDevices has to run before Open, because Open's index refers to the latest
 * listing. The host's calls are recorded before their arguments are checked, so failed ones appear
 * in the record too.
 */
#include "sim/sim_port.h"

#include <algorithm>
#include <limits>

#include "core/ftdi_description_buffers.h"

namespace alt::sim {

using namespace alt::link;

namespace {
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
constexpr int64_t kLateAnswerDefaultMs = 100; // beyond the host's 80 ms read time-out
} // namespace

const char* FaultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::NoAnswer:
        return "no answer";
    case FaultKind::ShortAnswer:
        return "short answer";
    case FaultKind::LongAnswer:
        return "long answer";
    case FaultKind::WrongByte:
        return "wrong byte";
    case FaultKind::StreamCutOff:
        return "stream cut off";
    case FaultKind::NoEndMark:
        return "no end mark";
    case FaultKind::UnpluggedMidStream:
        return "unplugged mid-stream";
    case FaultKind::LateAnswer:
        return "answer after the time-out";
    }
    return "?";
}

SimulatedPort::SimulatedPort(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}

// The returned reference points into a vector, so adding another device may invalidate it;
// Device(index) fetches it anew.
SimDevice& SimulatedPort::AddDevice(std::shared_ptr<Altimeter> altimeter, std::string description) {
    SimDevice device;
    device.description = std::move(description);
    device.altimeter = std::move(altimeter);
    devices_.push_back(std::move(device));
    return devices_.back();
}

// A handle is the address of its Connection. It is compared, not dereferenced, so a closed or null
// handle simply isn't found.
SimulatedPort::Connection* SimulatedPort::Find(FT_HANDLE handle) {
    for (auto& c : open_) {
        if (c.get() == handle) return c.get();
    }
    return nullptr;
}

// A planned unplug takes effect by the clock alone, with no further call; a negative moment means
// none is planned.
bool SimulatedPort::Gone(const SimDevice& device) const {
    return device.unplugged || (device.unplugAtMicros >= 0 && clock_->NowMicros() >= device.unplugAtMicros);
}

FT_STATUS SimulatedPort::ListDevices(char** buffers, uint32_t* count, uint32_t /*flags*/) {
    calls_.push_back("list");
    // Maps list positions to devices: with device 0 gone, device 1 is listed at position 0, and
    // Open(0) reaches it.
    listed_.clear();
    std::vector<std::string> descriptions;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        if (Gone(devices_[i])) continue;
        listed_.push_back(static_cast<int>(i));
        descriptions.push_back(devices_[i].description);
    }
    FillDescriptionBuffers(buffers, descriptions);
    if (count) *count = static_cast<uint32_t>(listed_.size());
    return FT_OK;
}

FT_STATUS SimulatedPort::Open(int index, FT_HANDLE* handle) {
    calls_.push_back("open " + std::to_string(index));
    lastOpenDenied_ = false;
    if (handle) *handle = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= listed_.size()) return FT_DEVICE_NOT_FOUND;
    const int device = listed_[static_cast<std::size_t>(index)];
    // The device may have gone since it was listed.
    if (Gone(devices_[static_cast<std::size_t>(device)])) return FT_DEVICE_NOT_FOUND;
    if (devices_[static_cast<std::size_t>(device)].accessDenied) {
        lastOpenDenied_ = true;
        return FT_DEVICE_NOT_OPENED;
    }
    for (const auto& c : open_) {
        if (c->device == device) return FT_DEVICE_NOT_OPENED; // opened exclusively
    }
    // Held by pointer so that its address, which is the handle, stays the same while open_ grows.
    auto connection = std::make_unique<Connection>();
    connection->device = device;
    if (handle) *handle = connection.get();
    open_.push_back(std::move(connection));
    return FT_OK;
}

FT_STATUS SimulatedPort::SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) {
    calls_.push_back("timeouts " + std::to_string(readMs) + " " + std::to_string(writeMs));
    Connection* c = Find(handle);
    if (!c) return FT_INVALID_HANDLE;
    c->readTimeoutMs = readMs;
    c->writeTimeoutMs = writeMs;
    return FT_OK;
}

// Discards what has arrived by `at`. Bytes still on the wire stay queued and come in later, so a
// purge sent too early doesn't swallow an answer.
void SimulatedPort::DropArrived(Connection& c, int64_t at) {
    while (!c.incoming.empty()) {
        Segment& s = c.incoming.front();
        while (s.consumed < s.bytes.size() && ArrivalOf(s, s.consumed) <= at)
            ++s.consumed;
        if (s.consumed < s.bytes.size()) break;
        c.incoming.pop_front();
    }
}

FT_STATUS SimulatedPort::Purge(FT_HANDLE handle, uint32_t mask) {
    calls_.push_back("purge " + std::to_string(mask));
    Connection* c = Find(handle);
    if (!c) return FT_INVALID_HANDLE;
    if (Gone(devices_[static_cast<std::size_t>(c->device)])) return FT_IO_ERROR;
    if (mask & FT_PURGE_RX) DropArrived(*c, clock_->NowMicros());
    // The next byte written then starts a new frame; complete frames were already answered in
    // Write.
    if (mask & FT_PURGE_TX) c->partialFrame.clear();
    return FT_OK;
}

// Faults act in the order they were added, each on the result of the one before. `start` goes in
// and out, so a fault can delay the answer.
std::vector<uint8_t> SimulatedPort::ApplyFaults(const Frame& frame, std::vector<uint8_t> answer,
                                                int64_t& start, SimDevice& device) {
    // Write has already counted this frame, so occurrence 1 is the first one. ClearRecord doesn't
    // reset these counts.
    const int count = letterCounts_[frame[1]];
    for (const Fault& f : faults_) {
        if (f.letter != 0 && static_cast<uint8_t>(f.letter) != frame[1]) continue;
        if (f.occurrence != 0 && f.occurrence != count) continue;
        switch (f.kind) {
        case FaultKind::NoAnswer:
            answer.clear();
            break;
        case FaultKind::ShortAnswer:
            // An answer of 8 bytes keeps 3 when `at` is 3; with 0, or with 8 and more, it loses
            // its last byte and keeps 7.
            if (f.at > 0 && f.at < answer.size()) {
                answer.resize(f.at);
            } else if (!answer.empty()) {
                answer.pop_back();
            }
            break;
        case FaultKind::LongAnswer:
            answer.push_back(0x00);
            break;
        case FaultKind::WrongByte:
            // Flipping the lowest bit guarantees a different value. An `at` of 20 in an 8-byte
            // answer hits byte 7.
            if (!answer.empty()) answer[std::min<std::size_t>(f.at, answer.size() - 1)] ^= 0x01;
            break;
        case FaultKind::StreamCutOff:
            if (f.at < answer.size()) answer.resize(f.at);
            break;
        case FaultKind::NoEndMark:
            while (!answer.empty() && answer.back() == 0xFF)
                answer.pop_back();
            break;
        case FaultKind::UnpluggedMidStream:
            if (f.at < answer.size()) answer.resize(f.at);
            // This is the arrival time of the last byte kept, so that byte can still be read. A
            // LateAnswer applied afterwards moves `start` but not this moment.
            device.unplugAtMicros = start + int64_t(answer.size()) * timing_.microsPerByte;
            break;
        case FaultKind::LateAnswer:
            start += (f.at > 0 ? int64_t(f.at) : kLateAnswerDefaultMs) * 1000;
            break;
        }
    }
    return answer;
}

FT_STATUS SimulatedPort::Write(FT_HANDLE handle, const void* buffer, uint32_t length, uint32_t* written) {
    calls_.push_back("write");
    if (written) *written = 0;
    Connection* c = Find(handle);
    if (!c) return FT_INVALID_HANDLE;
    SimDevice& device = devices_[static_cast<std::size_t>(c->device)];
    if (Gone(device)) return FT_IO_ERROR;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const int64_t now = clock_->NowMicros();
    for (uint32_t i = 0; i < length; ++i) {
        c->partialFrame.push_back(bytes[i]);
        // An incomplete frame waits in the connection for the next Write.
        if (c->partialFrame.size() < 8) continue;
        Frame frame;
        std::copy(c->partialFrame.begin(), c->partialFrame.end(), frame.begin());
        c->partialFrame.clear();
        frames_.push_back({c->device, frame});
        ++letterCounts_[frame[1]];
        // The frame is still recorded and counted, but nothing is queued for it.
        if (!device.altimeter) continue;
        std::vector<uint8_t> answer = device.altimeter->Answer(frame);
        // Writing doesn't advance the clock; the time on the wire is added here. At 87 µs per byte
        // a frame of 8 takes 696 µs, so with 1000 µs latency the answer starts 1696 µs after the
        // write.
        const int64_t frameDone = now + int64_t(i + 1) * timing_.microsPerByte;
        int64_t start =
            frameDone + (frame[1] == '1' ? timing_.streamLatencyMicros : timing_.answerLatencyMicros);
        // An answer starts no earlier than the last byte of the one before. Available and
        // ArrivalOfNth rely on this order. The index size() - 1 is valid because empty answers
        // aren't queued.
        if (!c->incoming.empty()) {
            const Segment& last = c->incoming.back();
            start = std::max(start, ArrivalOf(last, last.bytes.size() - 1));
        }
        answer = ApplyFaults(frame, std::move(answer), start, device);
        if (!answer.empty()) c->incoming.push_back({std::move(answer), 0, start});
    }
    if (written) *written = length;
    return FT_OK;
}

std::size_t SimulatedPort::Available(const Connection& c, int64_t at) const {
    std::size_t n = 0;
    for (const Segment& s : c.incoming) {
        for (std::size_t k = s.consumed; k < s.bytes.size(); ++k) {
            if (ArrivalOf(s, k) > at) return n;
            ++n;
        }
    }
    return n;
}

// Counts from 1, so n must not be 0. With 3 bytes left in the first segment, n = 5 becomes n = 2
// in the second.
int64_t SimulatedPort::ArrivalOfNth(const Connection& c, std::size_t n) const {
    for (const Segment& s : c.incoming) {
        const std::size_t left = s.bytes.size() - s.consumed;
        if (n <= left) return ArrivalOf(s, s.consumed + n - 1);
        n -= left;
    }
    return -1;
}

FT_STATUS SimulatedPort::Read(FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) {
    calls_.push_back("read");
    if (read) *read = 0;
    Connection* c = Find(handle);
    if (!c) return FT_INVALID_HANDLE;
    SimDevice& device = devices_[static_cast<std::size_t>(c->device)];
    const int64_t now = clock_->NowMicros();
    // Bytes that arrived before the unplug can still be read; the error comes once they are used
    // up.
    if (Gone(device) && Available(*c, now) == 0) return FT_IO_ERROR;
    if (length == 0) return FT_OK;

    const int64_t deadline = c->readTimeoutMs == 0 ? kNever : now + int64_t(c->readTimeoutMs) * 1000;
    const int64_t complete = ArrivalOfNth(*c, length);
    int64_t until;
    // All requested bytes come in time: return when the last one arrives, or at once if it is
    // already there.
    if (complete >= 0 && complete <= deadline) {
        until = std::max(now, complete);
    } else if (deadline == kNever) {
        // Without a time-out a read for more than will ever come would hang: give what comes.
        const std::size_t all = Available(*c, kNever - 1);
        until = all == 0 ? now : std::max(now, ArrivalOfNth(*c, all));
    } else {
        until = deadline;
    }
    // An unplugged adapter delivers nothing after the moment it went.
    if (device.unplugAtMicros >= 0) until = std::min(std::max(now, device.unplugAtMicros), until);
    // With a time-out of 80 ms and 5 of 8 bytes arriving, the read ends after 80 ms with 5 bytes
    // and FT_OK.
    clock_->WaitUntil(until);

    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t got = 0;
    // Arrival is checked against `until`, not the clock, so a clock that overshoots doesn't add
    // bytes.
    while (got < length && !c->incoming.empty()) {
        Segment& s = c->incoming.front();
        while (got < length && s.consumed < s.bytes.size() && ArrivalOf(s, s.consumed) <= until) {
            out[got++] = s.bytes[s.consumed++];
        }
        if (s.consumed < s.bytes.size()) break;
        c->incoming.pop_front();
    }
    if (read) *read = got;
    if (got == 0 && Gone(device)) return FT_IO_ERROR;
    return FT_OK;
}

// Erasing the connection also discards its unread answers and partial frame.
FT_STATUS SimulatedPort::Close(FT_HANDLE handle) {
    calls_.push_back("close");
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->get() != handle) continue;
        open_.erase(it);
        return FT_OK;
    }
    return FT_INVALID_HANDLE;
}

} // namespace alt::sim
