/*
 * Holds the words of a command line and the list of commands. A command pulls its options out of
 * Args by name and each hit leaves the words, so what remains is a plain argument or something
 * UsageProblem() can refuse; that question therefore comes after the last option is taken.
 * Register() and Commands() share one registry, and the help and usage printers draw on the same
 * Command entry.
 */
#include "app/cli.h"

#include "core/language.h"

#include <cctype>
#include <ostream>

namespace alt::cli {

Args::Args(std::vector<std::string> words, Language languageIndex)
    : words_(std::move(words)), languageIndex_(languageIndex) {}

// Only the first match goes: with "--json --json" the second stays behind and UnknownOption()
// returns it.
bool Args::Flag(const std::string& name) {
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (*it == name) {
            words_.erase(it);
            return true;
        }
    }
    return false;
}

std::optional<std::string> Args::Option(const std::string& name) {
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (*it == name) {
            // Left in the words, so that a command that never asks UsageProblem() still refuses it.
            if (it + 1 == words_.end()) {
                if (!missingValue_) missingValue_ = name;
                return std::nullopt;
            }
            std::string value = *(it + 1);
            words_.erase(it, it + 2);
            return value;
        }
        if (it->rfind(name + "=", 0) == 0) {
            std::string value = it->substr(name.size() + 1);
            words_.erase(it);
            return value;
        }
    }
    return std::nullopt;
}

// The next word is never taken as the value: "--simulator bmp280" gives an empty text and leaves
// bmp280 among the words.
std::optional<std::string> Args::OptionalValue(const std::string& name) {
    for (auto it = words_.begin(); it != words_.end(); ++it) {
        if (*it == name) {
            words_.erase(it);
            return std::string();
        }
        if (it->rfind(name + "=", 0) == 0) {
            std::string value = it->substr(name.size() + 1);
            words_.erase(it);
            return value;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Args::UnknownOption() const {
    for (const auto& w : words_) {
        // A lone "-" and words such as -5 pass as plain arguments; a digit after the dash marks a
        // number.
        if (w.size() > 1 && w[0] == '-' && w != "-" &&
            !(w.size() > 1 && (std::isdigit(static_cast<unsigned char>(w[1])))))
            return w;
    }
    return std::nullopt;
}

std::optional<std::string> Args::UsageProblem() const {
    if (missingValue_) return "missing value for " + *missingValue_;
    if (auto unknown = UnknownOption()) return "unknown option " + *unknown;
    return std::nullopt;
}

// Built on first use, because Registrar objects in other source files may run before a plain
// static of this file would be ready.
static std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

void Register(const Command& command) {
    Registry().push_back(command);
}
// A later Register() may move the entries, so pointers and iterators into this list do not outlast
// it.
const std::vector<Command>& Commands() {
    return Registry();
}

void PrintHelp(const Command& command, std::ostream& out) {
    out << "usage: altimetr-cli " << command.usage << "\n\n" << command.help << "\n";
}

int UsageError(const Command& command, const std::string& problem, std::ostream& err) {
    err << "altimetr-cli " << command.name << ": " << problem << "\n";
    err << "usage: altimetr-cli " << command.usage << "\n";
    return kExitUsage;
}

} // namespace alt::cli
