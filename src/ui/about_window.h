#pragma once
// TFoInfo, the about window: version, maker and the maker's contact lines.
#include <QDialog>

namespace alt::files {
class SettingsStore;
}

namespace alt::ui {

// Per-user settings holding the contact lines; the web address defaults to the update site.
inline constexpr const char* kInfoWebSetting = "InfoWeb";
inline constexpr const char* kInfoEmailSetting = "InfoEmail";
inline constexpr const char* kInfoPhoneSetting = "InfoPhone";

class TFoInfo : public QDialog {
    Q_OBJECT
  public:
    explicit TFoInfo(const files::SettingsStore& store, QWidget* parent = nullptr);
};

} // namespace alt::ui
