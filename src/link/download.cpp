/*
 * Downloads one recorded flight: eight-byte questions to the altimeter, then a stream collected
 * until one of several conditions ends it. The order matters, because the serial number in the
 * first answer decides how the size is asked, how long a block is and how many reads are allowed.
 * Questions and stream share the adapter's receive buffer, so values are taken from an answer
 * before the next request. A missing required answer closes the connection, while a stream of 32
 * bytes or more without an end mark is still returned, as incomplete.
 */
#include "link/download.h"

#include <algorithm>

#include "core/bytes.h"
#include "core/log.h"
#include "link/adapter.h"
#include "link/exchange_observer.h"
#include "link/priority.h"

namespace alt::link {

namespace {

constexpr int kAnswerLength = 8;
constexpr int kMinimumStream = 32;
constexpr int kNewHardwareReads = 4080, kOldHardwareReads = 1020;
constexpr uint32_t kNewHardwareBlock = 64, kOldHardwareBlock = 32;
constexpr uint8_t kNewMeasurementBit = 0x80;
constexpr uint32_t kCalibrationLow = 9700, kCalibrationHigh = 10500, kCalibrationDefault = 10000;

// One query: true when exactly eight bytes came.
bool Query(Adapter& adapter, char letter) {
    // Request clears the count and reads once, so a short answer is not completed by a second read
    // but counts as failed.
    return adapter.Request(letter) == kAnswerLength;
}

// `offset` counts from byte 0 of the latest answer, low byte first: 0x10 then 0x27 gives 10000.
uint16_t AnswerWord(const Adapter& adapter, int offset) {
    return readU16le(adapter.Answer(), static_cast<std::size_t>(offset));
}

// A required answer was missing or wrong: the connection is closed and the next command starts afresh.
DownloadResult CommunicationFailure(Adapter& adapter, DownloadResult result, OutcomeKind kind,
                                    std::string step) {
    // `result` is a copy that keeps what was learned so far, such as the serial number.
    ALT_LOG(Link, Warning) << "download failed at the " << step << " step; connection closed";
    adapter.AdapterClose();
    result.outcome = Outcome::Of(kind, std::move(step));
    return result;
}

// Reads the flight stream into the receive buffer until something ends it.
StreamEnd ReadStream(Adapter& adapter, ExchangeObserver& observer, int readLimit, uint32_t expected,
                     uint32_t block) {
    const Clock& clock = adapter.Time();
    ScopedHighPriority priority;
    observer.Progress(0, expected);
    int32_t seen = 0;
    // Set before the first read, so an altimeter that sends nothing is timed from here.
    int64_t lastByteAt = clock.NowMicros();
    for (int reads = 0; reads < readLimit; ++reads) {
        if (observer.CancelRequested()) return StreamEnd::Cancelled;
        adapter.AdapterRead();
        if (adapter.LastReadFailed()) return StreamEnd::PortError;
        const int32_t received = adapter.ReceiveCount();
        observer.Progress(received, expected);
        const int64_t now = clock.NowMicros();
        if (received > seen) {
            seen = received;
            lastByteAt = now;
        }
        // Past the announced size by more than a block the bytes are no flight of that size, whatever
        // they hold: stop reading.
        if (expected > 0 && static_cast<uint32_t>(received) > expected + block) return StreamEnd::Overrun;
        // Tested before the full-buffer check, so a mark in the very last bytes of the buffer
        // still ends the stream as EndMark.
        if (received > 31 && EndMarkInLastTwelve(adapter.Answer().data(), received))
            return StreamEnd::EndMark;
        if (received >= kReceiveBufferSize) return StreamEnd::Full;
        const int64_t silenceLimit = received == 0 ? kSilenceBeforeFirstByteMicros : kSilenceInStreamMicros;
        if (now - lastByteAt >= silenceLimit) return StreamEnd::Silence;
    }
    return StreamEnd::ReadLimit;
}

} // namespace

int ProgressPercent(int32_t received, uint32_t expected) {
    // The product needs 64 bits: times 100, it would wrap in 32 bits from about 43 million bytes
    // on. 1500 of 2048 gives 73, and 3000 of 2048 is capped at 100.
    const uint64_t bytes = static_cast<uint64_t>(std::max(received, 0));
    return expected == 0 ? 0 : static_cast<int>(std::min<uint64_t>(bytes * 100u / expected, 100u));
}

bool EndMarkInLastTwelve(const uint8_t* bytes, int32_t count) {
    for (int pair = 0; pair < 6; ++pair) {
        // Pairs step back from the end: with 32 bytes they start at 30, 28 and so on down to 20.
        // An FF FF starting at 29 straddles two pairs and does not match. Fewer than two bytes
        // make the index negative, so nothing is read.
        const int32_t at = count - 2 - 2 * pair;
        if (at < 0) break;
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xFF) return true;
    }
    return false;
}

DownloadResult DownloadFlight(Adapter& adapter, ExchangeObserver& observer) {
    DownloadResult result;
    result.outcome = adapter.AdapterEnsureOpen();
    if (!result.outcome.Ok()) {
        ALT_LOG(Link, Warning) << "download: the adapter could not be opened";
        return result;
    }
    ALT_LOG(Link, Info) << "download started";
    observer.Step(ExchangeStep::Connected);

    // Identity: serial number and whether the flight was read before.
    DeviceIdentity& device = adapter.Device();
    if (!Query(adapter, '4'))
        return CommunicationFailure(adapter, result, adapter.LastAnswerFault(), "identity");
    if ((adapter.Answer()[7] & kNewMeasurementBit) == 0) {
        result.previousFlight = true;
        observer.Step(ExchangeStep::PreviousFlight);
    }
    device.SerialNumber = AnswerWord(adapter, 2);
    result.identitySerial = device.SerialNumber;
    const bool newHardware = !IsOldHardware(result.identitySerial);

    // Recording size (and on old devices the calibration word).
    uint32_t blockCount = 0;
    if (newHardware) {
        // The size is optional here: without an answer blockCount stays 0, which turns off the
        // overrun check in ReadStream.
        if (Query(adapter, 'B')) blockCount = AnswerWord(adapter, 2);
    } else {
        result.calibrationWord = kCalibrationDefault;
        if (!Query(adapter, 'D'))
            return CommunicationFailure(adapter, result, adapter.LastAnswerFault(), "calibration and size");
        const uint32_t word = AnswerWord(adapter, 2);
        // Both limits are accepted; a word of 9699 leaves the default of 10000.
        if (word >= kCalibrationLow && word <= kCalibrationHigh) result.calibrationWord = word;
        blockCount = AnswerWord(adapter, 4);
    }

    // Firmware bytes: the model.
    if (!Query(adapter, 'D'))
        return CommunicationFailure(adapter, result, adapter.LastAnswerFault(), "firmware");
    device.SetFirmware(device.SerialNumber, adapter.Answer()[5], adapter.Answer()[4]);

    // Send clears the count but reads nothing, so the stream starts at byte 0 of the buffer.
    adapter.Send('1');
    observer.Step(ExchangeStep::Streaming);

    const int readLimit = newHardware ? kNewHardwareReads : kOldHardwareReads;
    const uint32_t block = newHardware ? kNewHardwareBlock : kOldHardwareBlock;
    // 100 blocks are 6400 bytes on new hardware and 3200 on old; the largest count, 65535, still
    // fits in 32 bits.
    const uint32_t expected = blockCount * block;
    result.streamEnd = ReadStream(adapter, observer, readLimit, expected, block);
    if (result.streamEnd == StreamEnd::Cancelled) {
        // Stopped by the user: nothing is told and nothing of the stream is kept; the altimeter may
        // still be sending, so the connection is closed and the next command starts afresh.
        observer.Step(ExchangeStep::StreamEnded);
        ALT_LOG(Link, Info) << "download cancelled during the stream";
        adapter.AdapterClose();
        result.outcome = Outcome::Of(OutcomeKind::Cancelled, "stream");
        return result;
    }
    observer.Step(ExchangeStep::StreamEnded);
    result.streamed = true;
    result.received = adapter.ReceiveCount();
    if (result.streamEnd == StreamEnd::PortError)
        return CommunicationFailure(adapter, result, OutcomeKind::Io, "stream");
    if (result.received < kMinimumStream) {
        const bool silent =
            result.streamEnd == StreamEnd::Silence || result.streamEnd == StreamEnd::ReadLimit;
        return CommunicationFailure(adapter, result, silent ? OutcomeKind::Timeout : OutcomeKind::Protocol,
                                    "stream");
    }

    result.complete = result.streamEnd == StreamEnd::EndMark;
    // This copies the whole receive buffer, whatever the stream's length; `received` tells how
    // many leading bytes belong to the stream.
    result.image.assign(adapter.Answer().begin(), adapter.Answer().end());
    result.outcome = Outcome::Of(result.complete ? OutcomeKind::Ok : OutcomeKind::Incomplete, "stream");
    ALT_LOG(Link, Info) << "download: " << result.received << " bytes from serial " << result.identitySerial
                        << (result.complete ? ", end mark found" : ", no end mark (incomplete)");
    return result;
}

} // namespace alt::link
