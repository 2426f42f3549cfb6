/*
 * Shows messages, errors and download progress on one stream and reads the answers to questions
 * from another. Messages and errors first close an open progress line, so that they start on a
 * line of their own. The observer turns the steps and byte counts of a device exchange into calls
 * on these prompts, and any step but streaming ends the progress display.
 */
#include "app/console_prompts.h"

#include <istream>
#include <ostream>

#include "app/terminal_text.h"
#include "core/trimmed.h"
#include "link/download.h"
#include "platform/standard_streams.h"

namespace alt::cli {

namespace {
// Takes English and Polish words in either case; an empty answer or any other word means no.
bool IsYes(std::string word) {
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word == "y" || word == "yes" || word == "t" || word == "tak" || word == "ok";
}
} // namespace

ConsolePrompts::ConsolePrompts(std::ostream& err, std::istream& in, bool assumeYes)
    : err_(err), in_(in), assumeYes_(assumeYes),
      terminal_(platform::IsTerminal(platform::StandardStream::Error)) {}

void ConsolePrompts::EndProgressLine() {
    if (progressLineOpen_) err_ << "\n";
    progressLineOpen_ = false;
}

// A message may carry text from a file or the altimeter (a model name, a value): it reaches the
// terminal escaped.
Answer ConsolePrompts::Message(const std::string& message, const std::string& caption, Buttons buttons) {
    const std::string text = TerminalSafe(message);
    EndProgressLine();
    ++messages_;
    if (buttons == Buttons::Ok) {
        err_ << caption << ": " << Trimmed(text, " ") << "\n";
        return Answer::Ok;
    }
    err_ << caption << ": " << Trimmed(text, " ");
    // Only questions get this far. The answer is written out, so the output still shows what was
    // agreed to.
    if (assumeYes_) {
        err_ << " yes (--yes)\n";
        return Answer::Ok;
    }
    err_ << " [y/N] " << std::flush;
    std::string line;
    // End of input counts as a refusal; the line break closes the open question.
    if (!std::getline(in_, line)) {
        err_ << "\n";
        return Answer::Cancel;
    }
    if (!platform::IsTerminal(platform::StandardStream::Input))
        err_ << "\n"; // the typed answer did not end the line
    return IsYes(Trimmed(line)) ? Answer::Ok : Answer::Cancel;
}

void ConsolePrompts::Error(const std::string& text) {
    EndProgressLine();
    err_ << TerminalSafe(text) << "\n";
}

void ConsolePrompts::EndProgress() {
    EndProgressLine();
    lastProgress_.clear();
}

void ConsolePrompts::ShowProgress(int32_t received, uint32_t expected) {
    if (!terminal_) return;
    // The window's percentage text, then the bytes.
    std::string line =
        "   " + std::to_string(link::ProgressPercent(received, expected)) + " %  " + std::to_string(received);
    if (expected > 0) line += " / " + std::to_string(expected);
    line += " B";
    if (line == lastProgress_) return;
    // Blanks over whatever a longer line before left on the terminal.
    const std::size_t shown = line.size();
    // After 12 characters a text of 10 gets two blanks; `lastProgress_` keeps the 10, so the
    // comparison above works on unpadded text.
    if (lastProgress_.size() > shown) line.append(lastProgress_.size() - shown, ' ');
    err_ << "\r" << line << std::flush;
    lastProgress_ = line.substr(0, shown);
    progressLineOpen_ = true;
}

void ConsoleObserver::Step(link::ExchangeStep step) {
    if (step != link::ExchangeStep::Streaming) console_.EndProgress();
}

void ConsoleObserver::Progress(int32_t received, uint32_t expected) {
    console_.ShowProgress(received, expected);
}

} // namespace alt::cli
