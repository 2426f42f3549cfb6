#pragma once
// The prompts port for tests: records every box (text, caption, buttons), file dialog, repaint and
// pause, and answers boxes and file dialogs from a script, so no modal dialog ever opens.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace alt::testing {

struct FileRequest {
    FileDialogKind kind;
    std::string folder;
    std::string proposedName;
};

struct RecordedMessage {
    std::string text;
    std::string caption;
    Buttons buttons = Buttons::Ok;
};

class RecordingPrompts : public Prompts {
  public:
    std::vector<RecordedMessage> messages;
    std::vector<std::string> errors;
    std::vector<FileRequest> fileRequests;
    int repaints = 0;
    std::vector<int> sleeps; // milliseconds asked for

    // Answers to OK/Cancel boxes in order; `defaultAnswer` once the script is used up.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::Ok;
    // Results of file dialogs in order; nothing or "" is a cancelled dialog, as is one past the script.
    std::deque<std::optional<std::string>> files;
    // Answers to text questions in order; nothing past the script (a cancelled question).
    std::deque<std::optional<std::string>> typed;
    std::vector<std::string> textQuestions;
    std::vector<std::string> textInitials; // what each text question proposed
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
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& folder,
                                          const std::string& proposedName) override {
        fileRequests.push_back({kind, folder, proposedName});
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        if (f && f->empty()) return std::nullopt;
        return f;
    }
    std::optional<std::string> AskText(const std::string& prompt, const std::string& /*caption*/,
                                       const std::string& initial) override {
        textQuestions.push_back(prompt);
        textInitials.push_back(initial);
        if (typed.empty()) return std::nullopt;
        auto t = typed.front();
        typed.pop_front();
        return t;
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
        fileRequests.clear();
        repaints = 0;
        sleeps.clear();
    }
};

} // namespace alt::testing
