#pragma once
// Loading a measurement file for the command line exactly as the window's Load button does.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace alt {
struct ProgramState;
}

namespace alt::cli {

// Collects the boxes a command would show; the command line prints them on stderr.
class CollectingPrompts : public Prompts {
public:
    Answer Message(const std::string& text, const std::string& caption, Buttons buttons) override;
    void Error(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> ChooseFile(FileDialogKind, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void Sleep(int) override {}

    std::vector<std::string> messages;
};

// Loads FILE as the current flight (and as the window would, the comparison flight with
// `asComparison`). Returns 0, or 1 with the system's message on `err`.
int LoadFlightFile(ProgramState& state, const std::string& path, bool asComparison, std::ostream& err);

// Sets the flight temperature as typing `typed` into the temperature field and pressing Enter
// does: the field's key filter, then the whole-number check and the recomputation. Returns 0, or
// 2 with "Wrong temperature" on `err`.
int ApplyTypedTemperature(ProgramState& state, const std::string& typed, bool comparison, std::ostream& err);

} // namespace alt::cli
