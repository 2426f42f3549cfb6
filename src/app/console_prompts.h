#pragma once
// The prompts port on a terminal: boxes go to stderr as "caption: text", confirmations are asked on
// the terminal (or answered yes by --yes), the download percentage is shown on stderr as it changes.
#include <iosfwd>
#include <optional>
#include <string>

#include "commands/prompts_observer.h"
#include "core/prompts.h"

namespace alt::cli {

class ConsolePrompts : public Prompts {
  public:
    ConsolePrompts(std::ostream& err, std::istream& in, bool assumeYes);


    Answer Message(const std::string& text, const std::string& caption, Buttons buttons) override;
    void Error(const std::string& text) override;
    std::optional<std::string> ChooseFile(FileDialogKind, const std::string&, const std::string&) override {
        return std::nullopt; // the command line names its files
    }
    // The download percentage text; a terminal shows it in place, a file or pipe gets a line per tenth.
    void ShowProgress(const std::string& text);
    void EndProgress();

    int MessagesShown() const { return messages_; }

  private:
    void EndProgressLine();

    std::ostream& err_;
    std::istream& in_;
    bool assumeYes_;
    bool terminal_;
    std::string lastProgress_;
    bool progressLineOpen_ = false;
    int lastDecile_ = -1;
    int messages_ = 0;
};

// A device exchange on the console: notices as the prompts show them, the stream's percentage.
class ConsoleObserver : public commands::PromptsObserver {
  public:
    ConsoleObserver(ConsolePrompts& prompts, const int& languageIndex)
        : PromptsObserver(prompts, languageIndex), console_(prompts) {}
    void Step(link::ExchangeStep step) override;
    void Progress(int32_t received, uint32_t expected) override;

  private:
    ConsolePrompts& console_;
};

} // namespace alt::cli
