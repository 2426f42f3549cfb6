// altimetr-cli setup-default: puts the factory settings into the altimeter and zeroes it, as the
// "Setup Default" menu entry does.
#include <ostream>

#include "app/cli.h"
#include "app/cli_device_options.h"
#include "commands/device_exchanges.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Puts the factory settings into the altimeter and resets it, after a yes-or-no question. Control
// runs straight down: the arguments are checked, a device session is opened, the question is put
// through the session's prompts, and the exchange runs if the answer agrees. Each step that fails
// returns before the next begins, so the settings are not sent after a wrong command line or a
// refusal.
int RunSetupDefault(Args& args, std::ostream& out, std::ostream& err);

const Command kSetupDefault{
    "setup-default",
    "setup-default [--yes] [--adapter ...] [--port PATH] [--log FILE] [--simulator[=PROFILE]]",
    "Puts the factory settings into the altimeter (competitor 0, trigger 30 m, 15 samples per second,\n"
    "manual zeroing on, delay 180 s, igniter, dethermaliser and staging off) and zeroes it, as the\n"
    "\"Setup Default\" menu entry does. Asked on the terminal unless --yes is given. Exit status 1 when\n"
    "a frame was not acknowledged.\n\n"
    "  --yes          do not ask\n" ALTIMETR_DEVICE_OPTIONS_HELP,
    RunSetupDefault};
const Registrar kRegisterSetupDefault(kSetupDefault);

int RunSetupDefault(Args& args, std::ostream& out, std::ostream& err) {
    const bool yes = args.Flag("--yes") || args.Flag("-y");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kSetupDefault, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kSetupDefault, *problem, err);
    if (!args.Rest().empty()) return UsageError(kSetupDefault, "no arguments expected", err);

    // The --yes flag is handed to the session and not tested here; the question below is put
    // through its prompts either way.
    auto session = DeviceSession::Open(options, args.LanguageIndex(), yes, err);
    if (!session) return kExitFailure;
    const Language lang = args.LanguageIndex();
    // Agreement arrives as Answer::Ok although the buttons are yes and no. Any other answer counts
    // as a refusal.
    if (session->Prompts().Message(Tr(text::SetupDefaultAsk, lang), Tr(text::CaptionSetup, lang),
                                   Buttons::YesNo) != Answer::Ok) {
        err << "not confirmed; nothing sent\n";
        return kExitFailure;
    }
    // Anything but Done gives exit status 1, and the success line below is then not printed.
    if (!commands::SetupDefault(session->Adapter(), session->Observer(), session->Observer()).Done())
        return kExitFailure;
    out << "factory settings written, altimeter reset\n";
    return kExitOk;
}

} // namespace
} // namespace alt::cli
