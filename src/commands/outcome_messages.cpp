/*
 * Maps an exchange and its outcome to at most one notice. The outcome is sorted first: cancelled,
 * then success, then a connection that failed, and only what remains is worded by the exchange.
 * Tell puts that choice in front of a notifier, so callers can pass it any outcome without
 * checking it first.
 */
#include "commands/outcome_messages.h"

#include "link/udev_rule_notice.h"

namespace alt::commands {

namespace {

using link::OutcomeKind;

// The connection did not come up: nothing listed at all is not the port's failure, so not its
// message either.
Notice ConnectionNotice(const link::Outcome& outcome) {
    if (outcome.kind == OutcomeKind::NoAdapter) {
        return link::NoAdapterNotice();
    }
    Notice notice = Notice::Message(text::PortError, text::CaptionProblem);
    // Refused access keeps the same main text and adds lines beneath it: one on Windows, two
    // elsewhere.
    if (outcome.detail.accessDenied) {
#ifdef _WIN32
        // Windows refuses a COM port that another program holds open.
        notice.lines.push_back(&text::PortInUse);
#else
        notice.lines.insert(notice.lines.end(), {&text::NoAccessRights, &text::NoAccessRightsFix});
#endif
    }
    return notice;
}

} // namespace

std::optional<Notice> OutcomeNotice(Exchange exchange, const link::Outcome& outcome) {
    if (outcome.kind == OutcomeKind::Cancelled) return std::nullopt;
    if (outcome.Ok()) {
        if (exchange == Exchange::Reset) return Notice::Message(text::ResetOk, text::CaptionResetDone);
        return std::nullopt;
    }
    // Has to come before the switch: a reset whose port did not open is told as a port error, not
    // as ResetError.
    if (outcome.DuringConnect() || outcome.kind == OutcomeKind::NoAdapter) return ConnectionNotice(outcome);
    switch (exchange) {
    case Exchange::Download:
        if (outcome.kind == OutcomeKind::Incomplete)
            return Notice::Message(text::IncompleteTransfer, text::CaptionProblem);
        return Notice::Message(text::CommError, text::CaptionProblem);
    case Exchange::SettingsRead:
        return Notice::Message(text::PortError, text::CaptionProblem);
    case Exchange::Reset:
        return Notice::Message(text::ResetError, text::CaptionProblem);
    case Exchange::SetupDefault:
        return Notice::Message(text::SetupFailed, text::CaptionSetup);
    }
    // Each case above returns, so only a value outside the enumerators gets here.
    return std::nullopt;
}

Notice PreviousFlightNotice() {
    return Notice::Message(text::NoNewMeasurement, text::CaptionProblem);
}

void Tell(Notifier& notifier, Exchange exchange, const link::Outcome& outcome) {
    // The answer is dropped, so a notice that asks something must go to Notify directly, as the
    // reset's question does.
    if (const std::optional<Notice> notice = OutcomeNotice(exchange, outcome)) notifier.Notify(*notice);
}

} // namespace alt::commands
