#pragma once
// A Prompts port for tests: records every box (text, caption, buttons) and answers from a script.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace alt::testing {

struct RecordedMessage {
    std::string text;
    std::string caption;
    Buttons buttons = Buttons::Ok;
};

class RecordingPrompts : public Prompts {
  public:
    std::vector<RecordedMessage> messages;
    std::vector<std::string> errors;
    std::vector<FileDialogKind> fileDialogs;
    int repaints = 0;
    std::vector<int> sleeps; // milliseconds asked for

    // Answers to OK/Cancel boxes in order; `defaultAnswer` once the script is used up.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::Ok;
    // Results of file dialogs in order; a cancelled dialog once the script is used up.
    std::deque<std::optional<std::string>> files;
    // Called on every repaint and every sleep (tests advance a virtual clock here, or watch fields).
    std::function<void()> onRepaint;
    std::function<void(int)> onSleep;

    Answer Message(const std::string& text, const std::string& caption, Buttons buttons) override {
        messages.push_back({text, caption, buttons});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return defaultAnswer;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Error(const std::string& text) override { errors.push_back(text); }
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string&,
                                          const std::string&) override {
        fileDialogs.push_back(kind);
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
    void RepaintNow() override {
        ++repaints;
        if (onRepaint) onRepaint();
    }
    void Sleep(int milliseconds) override {
        sleeps.push_back(milliseconds);
        if (onSleep) onSleep(milliseconds);
    }

    // The texts of all boxes in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.text);
        return out;
    }
    void Clear() {
        messages.clear();
        errors.clear();
        fileDialogs.clear();
        repaints = 0;
        sleeps.clear();
    }
};

} // namespace alt::testing
