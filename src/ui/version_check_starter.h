#pragma once
// Starts the version check on its own thread and brings a found version back to the window's thread,
// where the new-version window is shown.
#include <memory>

class QWidget;

namespace alt {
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
    // result and must outlive this object; `store` must outlive the window.
    void Start(QWidget* window, const SettingsStore& store, int languageIndex);

    struct Shared;

  private:
    std::shared_ptr<Shared> shared_;
};

} // namespace alt::ui
