#pragma once
// The prompts port on a terminal: boxes go to stderr as "caption: text", confirmations are asked on
// the terminal (or answered yes by --yes), progress fields are shown on stderr as they change.
#include <iosfwd>
#include <optional>
#include <string>

#include "core/fields.h"
#include "core/prompts.h"

namespace alt::cli {

class ConsolePrompts : public Prompts {
  public:
    ConsolePrompts(std::ostream& err, std::istream& in, bool assumeYes);

    // Shows ECzekaj (the download percentage) of these fields on every repaint while it is visible.
    void WatchProgress(const MainWindowFields* fields) { fields_ = fields; }

    Answer Message(const std::string& text, const std::string& caption, Buttons buttons) override;
    void Error(const std::string& text) override;
    std::optional<std::string> ChooseFile(FileDialogKind, const std::string&, const std::string&) override {
        return std::nullopt; // the command line names its files
    }
    void RepaintNow() override;

    int MessagesShown() const { return messages_; }

  private:
    void EndProgressLine();

    std::ostream& err_;
    std::istream& in_;
    bool assumeYes_;
    bool terminal_;
    const MainWindowFields* fields_ = nullptr;
    std::string lastProgress_;
    bool progressLineOpen_ = false;
    int lastDecile_ = -1;
    int messages_ = 0;
};

} // namespace alt::cli
