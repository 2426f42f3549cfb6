#pragma once
// What the layers below the window have to say to the user, as values: a message or an OK/Cancel
// question made of text pairs. The front end picks the language when it shows it.
#include <string>
#include <vector>

#include "core/prompts.h" // Buttons, Answer
#include "core/texts.h"

namespace alt {

struct Notice {
    std::vector<const TextPair*> lines; // shown one below the other
    const TextPair* caption = nullptr;
    Buttons buttons = Buttons::Ok;
    std::string detail; // appended to the last line as it is (a file name, a value)

    static Notice Message(const TextPair& text, const TextPair& caption) {
        return {{&text}, &caption, Buttons::Ok, {}};
    }
    static Notice Question(const TextPair& text, const TextPair& caption) {
        return {{&text}, &caption, Buttons::OkCancel, {}};
    }
    static Notice YesNoQuestion(const TextPair& text, const TextPair& caption) {
        return {{&text}, &caption, Buttons::YesNo, {}};
    }
    std::string Text(Language languageIndex) const;
    std::string Caption(Language languageIndex) const { return caption ? caption->Pick(languageIndex) : ""; }
};

// Where notices go: a message box in the window, standard error on the command line, a recorder in tests.
class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual Answer Notify(const Notice& notice) = 0;
};

} // namespace alt
