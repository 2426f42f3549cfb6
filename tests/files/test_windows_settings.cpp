// On Windows the per-user settings live where the original program kept them, in the registry under
// HKEY_CURRENT_USER\Software\Orvek\Altimetr, and the parameter file in the user's application data.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/settings_store.h"

namespace alt::files {
namespace {

constexpr const wchar_t* kKey = L"Software\\Orvek\\Altimetr";

std::optional<std::wstring> RegistryText(const wchar_t* name) {
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

void SetRegistryText(const wchar_t* name, const std::wstring& text) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// The user's own values are put back after the test, or removed when there were none.
class Restored {
  public:
    explicit Restored(const wchar_t* name) : name_(name), old_(RegistryText(name)) {}
    ~Restored() {
        if (old_)
            SetRegistryText(name_, *old_);
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, name_);
    }

  private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

TEST(WindowsSettings, TheRegistryUnderOrvekAltimetrHoldsThemBothWays) {
    const Restored pictures(L"FolderObrazow"), measurements(L"FolderPomiarow");
    const SettingsStore store; // the platform's places
    store.WriteString(setting::kPictureFolder, "C:/Zawody/Łódź");
    EXPECT_EQ(RegistryText(L"FolderObrazow"), std::wstring(L"C:/Zawody/\u0141\u00f3d\u017a"));
    // A value the original program left is read as it stands.
    SetRegistryText(L"FolderPomiarow", L"D:\\Pomiary \u017b\u00f3\u0142\u0107");
    EXPECT_EQ(store.ReadString(setting::kMeasurementFolder), "D:\\Pomiary Żółć");
}

// In the roaming application data, where the original program kept it, not in the local one.
TEST(WindowsSettings, TheParameterFileIsInTheUsersRoamingApplicationData) {
    SettingsStore store;
    const std::string path = store.ParameterFilePath();
    wchar_t roaming[MAX_PATH] = {};
    ASSERT_NE(::GetEnvironmentVariableW(L"APPDATA", roaming, MAX_PATH), 0u);
    std::string expected;
    for (const wchar_t* c = roaming; *c != 0; ++c)
        expected += *c == L'\\' ? '/' : static_cast<char>(*c); // the test user's name is ASCII
    EXPECT_EQ(path.rfind(expected, 0), 0u) << path << " not under " << expected;
    EXPECT_TRUE(path.ends_with("/Orvek/Altimetr/Altimeter.par")) << path;
    EXPECT_EQ(ReadStoredParameters(), store.ReadParameterFile());
}

} // namespace
} // namespace alt::files
