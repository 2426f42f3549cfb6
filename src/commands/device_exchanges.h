#pragma once
// The device commands as both programs run them: the exchange of the link or the settings, then its
// outcome told through the notifier in the user's words, in the order the user meets them.
#include "commands/outcome_messages.h"
#include "config/settings_form.h"
#include "config/setup_default.h"
#include "link/adapter.h"
#include "link/download.h"
#include "link/exchange_observer.h"

namespace alt::commands {

// The read button's download. The flight read before and every failure that ends the download are
// told as they come (the step Failed follows the failure's message); an incomplete stream is left to
// the caller, which tells it once it has shown what came.
link::DownloadResult Download(link::Adapter& adapter, link::ExchangeObserver& observer, Notifier& notifier);

// The reset button: the connection, the question, the zeroing, each told. Cancelled when the user
// said no (nothing was sent).
link::Outcome Reset(link::Adapter& adapter, Notifier& notifier);

// "Setup Default" after its question: the frames, then the failure of the first two, or a reset error
// for each later frame that failed.
config::SetupDefaultResult SetupDefault(link::Adapter& adapter, link::ExchangeObserver& observer,
                                        Notifier& notifier);

// The settings entry up to showing the dialog; the failure told. Ok when the dialog is to be shown.
link::Outcome OpenSettings(link::Adapter& adapter, config::SettingsForm& form, Notifier& notifier);

} // namespace alt::commands
