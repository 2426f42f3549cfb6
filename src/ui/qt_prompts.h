#pragma once
// The prompts port on Qt: message boxes owned by the active window, the three file dialogs, and an
// immediate repaint of the window's fields while a command streams.
#include <functional>

#include "core/language.h"
#include "core/prompts.h"

class QWidget;
class QString;

namespace alt::ui {

// A small dialog at least this wide shows its whole title ("Popraw numer i rundę…"), not a cut one.
int DialogWidthForTitle(const QString& title);

class QtPrompts : public Prompts {
  public:
    // `fallbackParent` owns the boxes when no window is active; `repaint` shows the fields now.
    QtPrompts(QWidget* fallbackParent, std::function<void()> repaint);

    Answer Message(const std::string& text, const std::string& caption, Buttons buttons) override;
    void Error(const std::string& text) override;
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& folder,
                                          const std::string& proposedName) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& caption,
                                       const std::string& initial) override;
    void RepaintNow() override;
    // The language of the Save / Discard / Cancel buttons (the other boxes use the toolkit's own).
    void SetLanguage(Language languageIndex) { language_ = languageIndex; }

  private:
    QWidget* Owner() const;

    QWidget* fallbackParent_;
    std::function<void()> repaint_;
    Language language_ = Language::Polish;
};

} // namespace alt::ui
