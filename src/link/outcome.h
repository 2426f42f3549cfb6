#pragma once
// How a device exchange ended, as a value. The link and the settings never speak to the user; they
// return one of these few kinds with what the caller needs to say it in its own words.
#include <cstdint>
#include <string>
#include <utility>

namespace alt::link {

enum class OutcomeKind : uint8_t {
    Ok,
    NoAdapter,  // no FT201X adapter was listed at all
    Io,         // the port failed: the adapter would not open, or a read reported an error
    Timeout,    // the altimeter gave no answer, or fell silent in the stream
    Protocol,   // an answer came but was wrong: its length, its acknowledgement, a stream too short
    Incomplete, // the flight stream ended without its end mark or ran past its size; what came is kept
    Cancelled,  // the user stopped the exchange or did not confirm it
};

// Where the exchange ended: while the connection was opened and the altimeter greeted, or after.
enum class Phase : uint8_t { Connect, Exchange };

struct OutcomeDetail {
    Phase phase = Phase::Exchange;
    bool accessDenied = false; // the system refused to open the adapter (missing permissions)
    std::string step;          // the request that failed ("identity", "settings 'D'"), for logs and tests
};

struct Outcome {
    OutcomeKind kind = OutcomeKind::Ok;
    OutcomeDetail detail;

    bool Ok() const { return kind == OutcomeKind::Ok; }
    bool DuringConnect() const { return detail.phase == Phase::Connect; }

    static Outcome Success() { return {}; }
    static Outcome Of(OutcomeKind kind, std::string step = {}) {
        return {kind, {Phase::Exchange, false, std::move(step)}};
    }
};

} // namespace alt::link
