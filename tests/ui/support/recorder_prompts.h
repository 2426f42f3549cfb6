#pragma once
// The prompts port for window tests: answers file dialogs and questions from a script and records
// every box shown, so no modal dialog ever opens.
#include <deque>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace alt::test {

struct ShownMessage {
    std::string text;
    std::string caption;
    Buttons buttons;
};

struct FileRequest {
    FileDialogKind kind;
    std::string folder;
    std::string proposedName;
};

class RecorderPrompts : public Prompts {
  public:
    Answer Message(const std::string& text, const std::string& caption, Buttons buttons) override {
        messages.push_back({text, caption, buttons});
        if (answers.empty()) return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Error(const std::string& text) override { errors.push_back(text); }
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& folder,
                                          const std::string& proposedName) override {
        fileRequests.push_back({kind, folder, proposedName});
        if (files.empty()) return std::nullopt;
        std::string name = files.front();
        files.pop_front();
        if (name.empty()) return std::nullopt; // a scripted cancel
        return name;
    }
    void Sleep(int) override {}

    void Clear() {
        messages.clear();
        errors.clear();
        fileRequests.clear();
    }

    std::deque<std::string> files; // the names the file dialogs answer; "" cancels
    std::deque<Answer> answers;    // answers to the boxes; Ok when none is left
    std::vector<ShownMessage> messages;
    std::vector<std::string> errors;
    std::vector<FileRequest> fileRequests;
};

} // namespace alt::test
