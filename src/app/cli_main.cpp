// altimetr-cli: the tool's work without a window, for scripts, batch work and headless machines.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli.h"
#include "app/cli_device_module.h"
#include "app/log_setup.h"
#include "contest/journal.h"
#include "core/language.h"
#include "files/stored_parameters.h"
#include "platform/command_line.h"
#include "platform/environment.h"
#include "platform/memory_tuning.h"
#include "platform/standard_streams.h"
#include "platform/temporary_files.h"

using namespace alt::cli;

// Takes `--NAME VALUE` or `--NAME=VALUE` out of the words: the value of the last one, if any.
static std::optional<std::string> TakeOption(std::vector<std::string>& words, const std::string& option) {
    std::optional<std::string> value;
    for (auto it = words.begin(); it != words.end();) {
        const bool separate = *it == option && it + 1 != words.end();
        if (!separate && it->rfind(option + "=", 0) != 0) {
            ++it;
            continue;
        }
        value = separate ? *(it + 1) : it->substr(option.size() + 1);
        it = words.erase(it, it + (separate ? 2 : 1));
    }
    return value;
}

static std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

static void PrintOverview(std::ostream& out) {
    // The overview lists the module's commands too.
    LoadDeviceCommands(nullptr);
    out << "usage: altimetr-cli [--lang " << alt::LanguageWords("|")
        << "] [--desk NAME] [--operator NAME]\n"
           "                    [--log-level CATEGORY=LEVEL[,...]] [--log FILE] COMMAND [ARGS...]\n"
           "       altimetr-cli COMMAND --help\n\n"
           "--lang: the language of this run; without it, the one the window keeps (Polish at first).\n"
           "--desk, --operator: who makes this run's changes to a contest, as its journal records them\n"
           "(else ALTIMETR_DESK and ALTIMETR_OPERATOR; \"unnamed\" when none).\n"
           "--log-level: what this run logs (else ALTIMETR_LOG, the same words; off when neither):\n"
           "categories link, config, contest, files, update, ui or all; levels off, error, warning,\n"
           "info, debug, trace (link=trace: every frame to and from the altimeter), e.g. "
           "all=info,link=trace.\n"
           "--log FILE: the log goes to FILE instead of standard error; alone, the device commands'\n"
           "protocol log.\n\n"
           "Commands:\n";
    std::vector<Command> commands = Commands();
    std::sort(commands.begin(), commands.end(),
              [](const Command& a, const Command& b) { return std::string(a.name) < b.name; });
    for (const auto& c : commands)
        out << "  " << c.usage << "\n";
    out << "\nExit status: 0 success, 1 a file, device or protocol failure, 2 bad usage.\n";
}

int main(int argc, char** argv) {
    alt::platform::KeepLargeBuffersMapped();
    alt::platform::UseBinaryStandardStreams();
    // Ctrl+C or SIGTERM during a batch leaves no NAME.csv.XXXXXX beside the outputs.
    alt::platform::RemoveTemporariesOnStop();
    std::vector<std::string> words = alt::platform::CommandLineWords(argc, argv);
    // The language the window keeps (Polish until the user picks another), unless --lang says otherwise:
    // what `publish` writes is then the page the window writes.
    std::optional<alt::Language> language;
    for (auto it = words.begin(); it != words.end();) {
        const bool separate = *it == "--lang" && it + 1 != words.end();
        if (!separate && it->rfind("--lang=", 0) != 0) {
            ++it;
            continue;
        }
        const auto parsed =
            alt::ParseLanguage(separate ? std::string_view(*(it + 1)) : std::string_view(*it).substr(7));
        if (!parsed) {
            std::cerr << "altimetr-cli: --lang takes " << alt::LanguageWords(" or ") << "\n";
            return kExitUsage;
        }
        language = *parsed;
        it = words.erase(it, it + (separate ? 2 : 1));
    }
    // Who makes the changes: the contest's journal names the desk and the operator of every entry.
    const auto desk = TakeOption(words, "--desk");
    const auto operatorName = TakeOption(words, "--operator");
    // Through the environment too, so that the device module (its own copy of the journal) names them.
    if (desk) alt::platform::SetEnvironmentValue("ALTIMETR_DESK", *desk);
    if (operatorName) alt::platform::SetEnvironmentValue("ALTIMETR_OPERATOR", *operatorName);
    alt::contest::SetJournalActor({desk.value_or(FromEnvironment("ALTIMETR_DESK")),
                                   operatorName.value_or(FromEnvironment("ALTIMETR_OPERATOR"))});
    // The log, for every command: what is written and where (the device module writes into it too).
    for (const char* option : {"--log-level", "--log"}) {
        if (!words.empty() && words.back() == option) {
            std::cerr << "altimetr-cli: missing value for " << option << "\n";
            return kExitUsage;
        }
    }
    alt::app::LogRequest logRequest;
    logRequest.levels = TakeOption(words, "--log-level");
    logRequest.file = TakeOption(words, "--log");
    if (logRequest.file && logRequest.file->empty()) {
        std::cerr << "altimetr-cli: --log needs a file name\n";
        return kExitUsage;
    }
    const auto runLanguage = [&language] {
        return language.value_or(alt::LanguageFromStored(alt::files::ReadStoredParameters().LanguageSetting));
    };
    int logStatus = kExitOk;
    const auto logSetup =
        alt::app::LogSetup::Start(logRequest, "altimetr-cli", runLanguage, std::cerr, logStatus);
    if (!logSetup) return logStatus;
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintOverview(words.empty() ? std::cerr : std::cout);
        return words.empty() ? kExitUsage : kExitOk;
    }
    const std::string name = words[0];
    words.erase(words.begin());
    const auto find = [&name]() -> const Command* {
        for (const auto& c : Commands()) {
            if (name == c.name) return &c;
        }
        return nullptr;
    };
    // The file commands are the program's own; any other name may be one of the module's.
    const Command* command = find();
    if (command == nullptr && LoadDeviceCommands(&std::cerr)) command = find();
    if (command != nullptr) {
        const Command c = *command;
        Args args(words, language.value_or(
                             alt::LanguageFromStored(alt::files::ReadStoredParameters().LanguageSetting)));
        if (args.Flag("--help") || args.Flag("-h")) {
            PrintHelp(c, std::cout);
            return kExitOk;
        }
        return c.run(args, std::cout, std::cerr);
    }
    std::cerr << "altimetr-cli: unknown command '" << name << "'\n";
    PrintOverview(std::cerr);
    return kExitUsage;
}
