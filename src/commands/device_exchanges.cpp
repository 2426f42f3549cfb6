/*
 * Runs the link and settings exchanges and passes their outcomes to the notifier, while the caller
 * still gets the result back. Download hands the link a wrapping observer, so one notice can
 * appear in the middle of the exchange; other outcomes are told once the exchange has returned.
 * Nothing is kept between calls.
 */
#include "commands/device_exchanges.h"

#include "config/settings_read.h"
#include "link/reset.h"

namespace alt::commands {

namespace {

// Hands everything on to the caller's observer and tells the flight read before at the moment the
// identity answer shows it, ahead of the stream.
class TellingObserver : public link::ExchangeObserver {
  public:
    // Holds references only, so both arguments must outlive the wrapper; Download makes it a local
    // around a single exchange.
    TellingObserver(link::ExchangeObserver& observer, Notifier& notifier)
        : observer_(observer), notifier_(notifier) {}
    void Step(link::ExchangeStep step) override {
        if (step == link::ExchangeStep::PreviousFlight) notifier_.Notify(PreviousFlightNotice());
        observer_.Step(step);
    }
    void Progress(int32_t received, uint32_t expected) override { observer_.Progress(received, expected); }
    bool CancelRequested() override { return observer_.CancelRequested(); }
    void Wait(int milliseconds) override { observer_.Wait(milliseconds); }

  private:
    link::ExchangeObserver& observer_;
    Notifier& notifier_;
};

} // namespace

link::DownloadResult Download(link::Adapter& adapter, link::ExchangeObserver& observer, Notifier& notifier) {
    TellingObserver telling(observer, notifier);
    link::DownloadResult result = link::DownloadFlight(adapter, telling);
    const link::OutcomeKind kind = result.outcome.kind;
    // A cancelled download leaves before the Failed step as well as before any message.
    if (result.Received() || kind == link::OutcomeKind::Cancelled) return result;
    Tell(notifier, Exchange::Download, result.outcome);
    // A failure while connecting gets its message but no Failed step.
    if (!result.outcome.DuringConnect()) observer.Step(link::ExchangeStep::Failed);
    return result;
}

link::Outcome Reset(link::Adapter& adapter, Notifier& notifier) {
    const link::Outcome opened = adapter.AdapterEnsureOpen();
    if (!opened.Ok()) {
        Tell(notifier, Exchange::Reset, opened);
        return opened;
    }
    // Asked only once the adapter is open, so nobody confirms a reset that cannot start. Every
    // answer but Ok returns before ResetAltimeter.
    if (notifier.Notify(Notice::Question(text::ResetAsk, text::CaptionResetAsk)) != Answer::Ok)
        return link::Outcome::Of(link::OutcomeKind::Cancelled, "confirmation");
    const link::Outcome zeroed = link::ResetAltimeter(adapter);
    Tell(notifier, Exchange::Reset, zeroed);
    return zeroed;
}

config::SetupDefaultResult SetupDefault(link::Adapter& adapter, link::ExchangeObserver& observer,
                                        Notifier& notifier) {
    config::SetupDefaultResult result = config::SetupDefault(adapter, observer);
    // One message covers this failure and the loop below is skipped. Otherwise failedLaterFrames
    // sets the count: 2 gives two calls to Tell, 0 gives none.
    if (!result.allFramesSent) {
        Tell(notifier, Exchange::SetupDefault, result.outcome);
        return result;
    }
    // A later frame that fails is said as the reset's failure, once for each.
    for (int i = 0; i < result.failedLaterFrames; ++i)
        Tell(notifier, Exchange::Reset, result.outcome);
    return result;
}

link::Outcome OpenSettings(link::Adapter& adapter, config::SettingsForm& form, Notifier& notifier) {
    const link::Outcome outcome = config::PrepareSettingsDialog(adapter, form);
    // Called on success too: OutcomeNotice has no text for a settings read that went well.
    Tell(notifier, Exchange::SettingsRead, outcome);
    return outcome;
}

} // namespace alt::commands
