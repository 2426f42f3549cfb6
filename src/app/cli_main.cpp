// altimetr-cli: the tool's work without a window, for scripts, batch work and headless machines.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli.h"
#include "app/cli_device_module.h"
#include "core/language.h"
#include "files/stored_parameters.h"
#include "platform/command_line.h"
#include "platform/memory_tuning.h"
#include "platform/standard_streams.h"
#include "platform/temporary_files.h"

using namespace alt::cli;

static void PrintOverview(std::ostream& out) {
    // The overview lists the module's commands too.
    LoadDeviceCommands(nullptr);
    out << "usage: altimetr-cli [--lang pl|en] COMMAND [ARGS...]\n"
           "       altimetr-cli COMMAND --help\n\n"
           "--lang: the language of this run; without it, the one the window keeps (Polish at first).\n\n"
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
            std::cerr << "altimetr-cli: --lang takes pl or en\n";
            return kExitUsage;
        }
        language = *parsed;
        it = words.erase(it, it + (separate ? 2 : 1));
    }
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
