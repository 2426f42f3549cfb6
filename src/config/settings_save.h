#pragma once
// The settings dialog's save as the user meets it: the write's own checks, a question for each value
// the settings read had to replace, the list of changes (old -> new) and the zeroing to confirm, the
// write, then the settings read back and compared with what was sent.
#include "config/settings_form.h"
#include "config/settings_write.h"
#include "link/adapter.h"
#include "link/exchange_observer.h"

namespace alt::config {

// Questions and notices go to the form's notifier; `observer` makes the pauses. Done only when the
// settings read back are the ones written ("Setup & Reset OK" told); VerifyFailed names the fields.
WriteOutcome SaveDeviceSettings(link::Adapter& adapter, SettingsForm& form, link::ExchangeObserver& observer);

// The verification alone, after a write that ended Done: true when the read-back matches; otherwise
// the failure is told (with the differing fields, or that the read-back failed).
bool VerifyWrittenSettings(link::Adapter& adapter, SettingsForm& form, link::ExchangeObserver& observer);

// The question before the write: the changes against the settings read and the zeroing. True for yes.
bool ConfirmChanges(SettingsForm& form);
// A question per value the read had to replace and the user has not typed over; true when every one
// was answered yes (or there were none).
bool ConfirmReplacements(SettingsForm& form);

} // namespace alt::config
