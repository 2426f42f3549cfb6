#pragma once
// A notifier that hands every notice on except the box that says the altimeter holds no new flight:
// the command line and the desk say that themselves, in their own words.
#include "core/notice.h"
#include "core/texts.h"

namespace alt {

class WithoutPreviousFlightBox : public Notifier {
  public:
    explicit WithoutPreviousFlightBox(Notifier& notifier) : notifier_(notifier) {}
    Answer Notify(const Notice& notice) override {
        const bool previousFlight = notice.lines.size() == 1 && notice.lines[0] == &text::NoNewMeasurement;
        return previousFlight ? Answer::Ok : notifier_.Notify(notice);
    }

  private:
    Notifier& notifier_;
};

} // namespace alt
