#include "ui/version_check_starter.h"

#include <QMetaObject>
#include <QWidget>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "core/language.h"
#include "files/settings_store.h"
#include "ui/new_version_dialog.h"
#include "update/version_check.h"

namespace alt::ui {

// What the check's thread and the window share: the thread may outlive the window.
struct VersionCheckStarter::Shared {
    std::mutex mutex;
    bool windowAlive = true;
    std::atomic<bool> cancel{false};
};

VersionCheckStarter::~VersionCheckStarter() {
    if (!shared_) return;
    shared_->cancel = true;
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->windowAlive = false;
}

void VersionCheckStarter::Start(QWidget* window, const files::SettingsStore& store,
                                std::function<Language()> languageIndex) {
    if (shared_ || !store.UpdateCheckEnabled()) return;
    shared_ = std::make_shared<Shared>();
    const std::string site = store.UpdateSite();
    std::thread([shared = shared_, window, &store, site, languageIndex = std::move(languageIndex)] {
        update::VersionCheckResult result = update::RunVersionCheck(site, languageIndex, shared->cancel);
        if (shared->cancel || result.NewVersion.empty()) return;
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->windowAlive) return;
        // Queued onto the window's thread; dropped by Qt if the window is gone before it runs.
        QMetaObject::invokeMethod(
            window,
            [window, &store, site, languageIndex, result] {
                ShowNewVersionDialog(window, result, languageIndex(), store, site);
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace alt::ui
