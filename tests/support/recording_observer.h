#pragma once
// A device-exchange observer for tests: boxes go to a RecordingPrompts in the given language; the
// steps and the percentages are recorded, with the two notices a window shows while a download runs.
#include <string>
#include <vector>

#include "commands/prompts_observer.h"
#include "link/download.h"

namespace alt::testing {

class RecordingObserver : public commands::PromptsObserver {
  public:
    using PromptsObserver::PromptsObserver;

    std::vector<link::ExchangeStep> steps;
    std::vector<int> progress;  // the percentages, in order
    bool busyShown = false;     // "downloading" is shown from the hello to the end of the stream
    bool progressShown = false; // the percentage is shown while the stream runs

    void Step(link::ExchangeStep step) override {
        steps.push_back(step);
        busyShown = step == link::ExchangeStep::Connected || step == link::ExchangeStep::PreviousFlight ||
                    step == link::ExchangeStep::Streaming;
        progressShown = step == link::ExchangeStep::Streaming;
        prompts_.RepaintNow();
    }
    void Progress(int32_t received, uint32_t expected) override {
        progress.push_back(link::ProgressPercent(received, expected));
        prompts_.RepaintNow();
    }
};

} // namespace alt::testing
