#pragma once
// Time as the link and the virtual altimeter see it. Tests use the virtual clock, which jumps instead of
// waiting, so a download that takes seconds on the wire (or a silent altimeter given up on after seconds)
// takes microseconds in a test.
#include <cstdint>

namespace alt {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual int64_t NowMicros() const = 0;
    // Returns at `micros` (at once when that has passed).
    virtual void WaitUntil(int64_t micros) = 0;
};

class VirtualClock : public Clock {
  public:
    int64_t NowMicros() const override { return now_; }
    void WaitUntil(int64_t micros) override {
        if (micros > now_) now_ = micros;
    }

  private:
    int64_t now_ = 0;
};

class SteadyClock : public Clock {
  public:
    int64_t NowMicros() const override;
    void WaitUntil(int64_t micros) override;
};

// The machine's monotonic time, for whatever is given no clock of its own.
const Clock& MachineClock();

} // namespace alt
