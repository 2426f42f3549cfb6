#pragma once
// The reset command of the main window: zeroes the altimeter after the user confirms.
namespace alt::link {

class Adapter;

enum class ResetOutcome {
    NoAdapter, // no altimeter answered; the connection failure box was shown
    Cancelled, // the user did not confirm; nothing was sent
    Done,      // acknowledged; "Reset - OK" shown
    Failed,    // wrong or missing answer; "Reset - Error" shown, connection closed
};

// BZerowanieClick.
ResetOutcome ResetAltimeter(Adapter& adapter);

} // namespace alt::link
