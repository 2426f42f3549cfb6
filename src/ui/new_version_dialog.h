#pragma once
// The window that offers a newer version: open the download page, skip this version for good, or be
// reminded at the next start. Shown on the user-interface thread with the version check's result.
#include <functional>
#include <string>

#include "core/language.h"

class QDialog;
class QUrl;
class QWidget;

namespace alt::update {
struct VersionCheckResult;
}
namespace alt::files {
class SettingsStore;
}

namespace alt::ui {

// Modal results of the three buttons.
inline constexpr int kResultOpenPage = 6; // yes
inline constexpr int kResultSkip = 7;     // no
inline constexpr int kResultRemind = 2;   // cancel: the third button, Esc, or closing the window

// Opens an address in the system's browser; true when it was handed over.
using UrlOpener = std::function<bool(const QUrl&)>;

// Builds the window (not shown), owned by `owner`, with its texts in the language of `languageIndex`.
QDialog* BuildNewVersionDialog(QWidget* owner, const update::VersionCheckResult& result,
                               Language languageIndex);

// Carries out the choice: the download page of `site` is opened, or the version is stored as skipped.
void ApplyNewVersionChoice(int modalResult, const update::VersionCheckResult& result, const std::string& site,
                           const files::SettingsStore& settings, const UrlOpener& openUrl = {});

// Shows the window modally unless the main window is gone, the application is shutting down or the user
// skipped this version; then applies the choice. The modal result, or 0 when nothing was shown.
int ShowNewVersionDialog(QWidget* mainWindow, const update::VersionCheckResult& result,
                         Language languageIndex, const files::SettingsStore& settings,
                         const std::string& site, const UrlOpener& openUrl = {});

} // namespace alt::ui
