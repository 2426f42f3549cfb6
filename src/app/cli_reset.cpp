// altimetr-cli reset: zeroes the altimeter after a confirmation, as the reset button does.
#include <ostream>

#include "app/cli.h"
#include "app/cli_device_options.h"
#include "commands/device_exchanges.h"

namespace alt::cli {
namespace {

// Opens a device session and sends the reset through it, then turns the outcome into a line and an
// exit status. The session is opened with the --yes choice, and no question is asked in this
// function itself.
int RunReset(Args& args, std::ostream& out, std::ostream& err);

const Command kReset{
    "reset", "reset [--yes] [--adapter ...] [--port PATH] [--log FILE] [--simulator[=PROFILE]]",
    "Zeroes (resets) the altimeter as the reset button does. The confirmation is asked on the\n"
    "terminal unless --yes is given. Exit status 1 when the altimeter did not acknowledge, or\n"
    "when the reset was not confirmed.\n\n"
    "  --yes          do not ask\n" ALTIMETR_DEVICE_OPTIONS_HELP,
    RunReset};
const Registrar kRegisterReset(kReset);

int RunReset(Args& args, std::ostream& out, std::ostream& err) {
    // The short spelling is looked up only when --yes was not given.
    const bool yes = args.Flag("--yes") || args.Flag("-y");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kReset, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kReset, *problem, err);
    if (!args.Rest().empty()) return UsageError(kReset, "no arguments expected", err);

    auto session = DeviceSession::Open(options, args.LanguageIndex(), yes, err);
    if (!session) return kExitFailure;
    const link::Outcome outcome = commands::Reset(session->Adapter(), session->Observer());
    // Only this branch writes "reset" to standard output, so a script can go by either the text or
    // the status.
    if (outcome.Ok()) {
        out << "reset\n";
        return kExitOk;
    }
    // A refusal ends with the same status as a failed exchange; this line is what tells them
    // apart.
    if (outcome.kind == link::OutcomeKind::Cancelled) err << "not confirmed; nothing sent\n";
    return kExitFailure;
}

} // namespace
} // namespace alt::cli
