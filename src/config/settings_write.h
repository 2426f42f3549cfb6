#pragma once
// Writing the settings form back into the altimeter: frames '5', 'C', 'E', '7', then the zeroing.
#include "config/settings_form.h"
#include "link/adapter.h"
#include "link/exchange_observer.h"

namespace alt::config {

enum class [[nodiscard]] WriteOutcome{
    Refused,      // nothing sent (an empty or invalid field, or no open connection); the dialog stays open
    Stopped,      // the delay was refused after '5', 'C' and 'E' went out; the dialog stays open
    WriteFailed,  // '7' was not acknowledged; no zeroing; the dialog closes
    ResetFailed,  // the zeroing was not acknowledged; the connection is closed; the dialog closes
    Done,         // everything acknowledged; the dialog closes
    NotConfirmed, // the user said no to the save's question; nothing sent; the dialog stays open
    VerifyFailed, // written and zeroed, but read back different (told, naming the fields); stays open
};

inline bool ClosesDialog(WriteOutcome outcome) {
    return outcome == WriteOutcome::WriteFailed || outcome == WriteOutcome::ResetFailed ||
           outcome == WriteOutcome::Done;
}

// The save button. Uses the connection that opening the dialog left open and never opens one itself.
// Complaints and results go to the form's notifier; `observer` makes the pauses the altimeter needs.
// `announceDone` false leaves the success notice to the caller (the save tells it after verifying).
WriteOutcome WriteDeviceSettings(link::Adapter& adapter, SettingsForm& form, link::ExchangeObserver& observer,
                                 bool announceDone = true);

// The checks the write makes before it sends anything: each refusal is told; true when the write may go.
[[nodiscard]] bool ReadyToWrite(const link::Adapter& adapter, SettingsForm& form);

} // namespace alt::config
