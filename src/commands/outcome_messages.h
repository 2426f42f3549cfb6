#pragma once
// What the user is told about the end of a device exchange: the one place where an outcome of the
// link or the settings becomes its message (the texts, their caption, the lines beneath).
#include <optional>

#include "core/notice.h"
#include "link/outcome.h"

namespace alt::commands {

enum class Exchange {
    Download,     // the read button
    SettingsRead, // opening the settings dialog
    Reset,        // the reset button, and each later frame of the factory settings
    SetupDefault, // the first two frames of the factory settings
};

// None for a cancelled exchange, nor for one that went well unless it says so (the reset does).
std::optional<Notice> OutcomeNotice(Exchange exchange, const link::Outcome& outcome);

// The identity answer said no new flight was recorded: the download goes on with the last one.
Notice PreviousFlightNotice();

// Tells the outcome's message, if it has one.
void Tell(Notifier& notifier, Exchange exchange, const link::Outcome& outcome);

} // namespace alt::commands
