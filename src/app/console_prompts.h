#pragma once
// The prompts port on a terminal: boxes go to stderr as "caption: text", confirmations are asked on
// the terminal (or answered yes by --yes), the download's progress is one line on a terminal's stderr,
// updated in place.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "commands/prompts_observer.h"
#include "core/language.h"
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
    // The download's percentage and bytes, in place on one line of a terminal; nothing into a file or
    // pipe, where a line per step would only fill a log.
    void ShowProgress(int32_t received, uint32_t expected);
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
    int messages_ = 0;
};

// A device exchange on the console: notices as the prompts show them, the stream's percentage.
class ConsoleObserver : public commands::PromptsObserver {
  public:
    ConsoleObserver(ConsolePrompts& prompts, const Language& languageIndex)
        : PromptsObserver(prompts, languageIndex), console_(prompts) {}
    void Step(link::ExchangeStep step) override;
    void Progress(int32_t received, uint32_t expected) override;
    bool CancelRequested() override { return cancel_ && cancel_(); }
    // What stops a download (Ctrl+C); nothing does without it.
    void SetCancelQuery(std::function<bool()> query) { cancel_ = std::move(query); }

  private:
    ConsolePrompts& console_;
    std::function<bool()> cancel_;
};

} // namespace alt::cli
