#pragma once
// The reset command: zeroes the altimeter after the user confirms.
namespace alt::link {

class Adapter;
class ExchangeObserver;

enum class [[nodiscard]] ResetOutcome {
    NoAdapter, // no altimeter answered; the connection failure was told
    Cancelled, // the user did not confirm; nothing was sent
    Done,      // acknowledged; "Reset - OK" told
    Failed,    // wrong or missing answer; "Reset - Error" told, connection closed
};

// BZerowanieClick: the question and the messages go to `observer`.
ResetOutcome ResetAltimeter(Adapter& adapter, ExchangeObserver& observer);

} // namespace alt::link
