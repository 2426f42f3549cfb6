#pragma once
// Device exchanges and field rules shown through the prompts port: each notice becomes a message box
// (or the console's equivalent) in the language the reader holds when it is shown.
#include "core/language.h"
#include "core/notice.h"
#include "core/prompts.h"
#include "link/exchange_observer.h"

namespace alt::commands {

class PromptsNotifier : public Notifier {
  public:
    PromptsNotifier(Prompts& prompts, const Language& languageIndex)
        : prompts_(prompts), language_(languageIndex) {}
    Answer Notify(const Notice& notice) override {
        return prompts_.Message(notice.Text(language_), notice.Caption(language_), notice.buttons);
    }

  private:
    Prompts& prompts_;
    const Language& language_;
};

// A device exchange's observer that is also the front end's notifier: the callers tell the exchange's
// outcome through it.
class PromptsObserver : public link::ExchangeObserver, public Notifier {
  public:
    PromptsObserver(Prompts& prompts, const Language& languageIndex)
        : prompts_(prompts), notifier_(prompts, languageIndex) {}
    Answer Notify(const Notice& notice) override { return notifier_.Notify(notice); }
    void Wait(int milliseconds) override { prompts_.Sleep(milliseconds); }

  protected:
    Prompts& prompts_;

  private:
    PromptsNotifier notifier_;
};

} // namespace alt::commands
