#pragma once
// Starts the version check on its own thread and brings a found version back to the window's thread,
// where the new-version window is shown.
#include <functional>
#include <memory>

#include "core/language.h"

class QWidget;

namespace alt::files {
class SettingsStore;
}

namespace alt::ui {

class VersionCheckStarter {
  public:
    VersionCheckStarter() = default;
    // Tells a check still running that nobody waits for it any more; it ends on its own.
    ~VersionCheckStarter();
    VersionCheckStarter(const VersionCheckStarter&) = delete;
    VersionCheckStarter& operator=(const VersionCheckStarter&) = delete;

    // Runs the check against the store's update site unless "UpdateCheck" is 0. `window` shows the
    // result and must outlive this object; `store` must outlive the window. `languageIndex` gives the
    // language of the moment, on the check's thread (its change description) and on the window's
    // (the dialog's texts); the check may outlive the window, so it must keep what it reads alive.
    void Start(QWidget* window, const files::SettingsStore& store, std::function<Language()> languageIndex);

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

} // namespace alt::ui
