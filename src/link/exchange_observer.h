#pragma once
// How a device exchange reports while it runs: the steps a front end shows, the progress of the
// flight stream, a cancel query and the short waits between frames. The window shows them in its
// fields, the command line on the console, tests record. It carries no message for the user: the
// exchanges return outcomes and their callers put them into words.
#include <cstdint>

namespace alt::link {

enum class ExchangeStep {
    Connected,      // the altimeter answered the hello; the download starts asking
    PreviousFlight, // the identity says nothing new was recorded: the stream will be the last flight
    Streaming,      // the identity, size and firmware answers came; the flight stream was asked for
    StreamEnded,    // the stream stopped (end mark, full buffer, overrun, silence, read limit, cancel)
    // A required answer was wrong; the connection is closed. Reported by the caller once it has told
    // the failure, so that the busy field stays while the message is up.
    Failed,
};

class ExchangeObserver {
  public:
    virtual ~ExchangeObserver() = default;
    virtual void Step(ExchangeStep) {}
    // Bytes of the flight stream received so far and the size the altimeter announced (0: unknown).
    virtual void Progress(int32_t /*received*/, uint32_t /*expected*/) {}
    // Asked between the reads of the flight stream: true stops it (outcome Cancelled).
    virtual bool CancelRequested() { return false; }
    // A short pause between a frame and its answer.
    virtual void Wait(int milliseconds);
};

} // namespace alt::link
