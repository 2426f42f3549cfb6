// On Windows the version check goes through the proxy the user set in the system's settings, as a
// browser does: the test names the update tests' server on 127.0.0.1 as that proxy, and a request for a
// site that does not exist arrives there with its whole address.
#ifdef _WIN32
#include <windows.h>

#include <winhttp.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "test_http_server.h"
#include "update/http_client.h"

namespace alt::update {
namespace {

constexpr const wchar_t* kConnections =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr const wchar_t* kValue = L"DefaultConnectionSettings";

// The user's connection settings as the system keeps them: a header (version 0x46, a counter, flags),
// then the proxy, the bypass list and the configuration script, each a length and its characters.
std::vector<uint8_t> ConnectionSettings(const std::string& proxy) {
    std::vector<uint8_t> bytes;
    const auto put32 = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const auto putText = [&](const std::string& text) {
        put32(static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    };
    put32(0x46);
    put32(1);
    put32(proxy.empty() ? 0x01 : 0x03); // direct, and a named proxy
    putText(proxy);
    putText("");
    putText("");
    bytes.resize(bytes.size() + 32, 0);
    return bytes;
}

// The user's own settings are put back after the test, or removed when there were none.
class UserProxySettings {
  public:
    UserProxySettings() {
        DWORD size = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, kConnections, kValue, RRF_RT_REG_BINARY, nullptr, nullptr,
                           &size) == ERROR_SUCCESS) {
            old_.emplace(size);
            ::RegGetValueW(HKEY_CURRENT_USER, kConnections, kValue, RRF_RT_REG_BINARY, nullptr, old_->data(),
                           &size);
        }
    }
    ~UserProxySettings() {
        if (old_)
            Set(*old_);
        else
            ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kConnections, kValue);
    }
    static bool Set(const std::vector<uint8_t>& bytes) {
        return ::RegSetKeyValueW(HKEY_CURRENT_USER, kConnections, kValue, REG_BINARY, bytes.data(),
                                 static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
    }

  private:
    std::optional<std::vector<uint8_t>> old_;
};

TEST(HttpClientUserProxy, TheUsersProxyCarriesTheRequest) {
    test::TestHttpServer proxy;
    const std::string address = "http://altimetr.invalid/index.php/downloads/";
    // A proxy is asked for the whole address; some clients name the default port in it.
    const std::string withPort = "http://altimetr.invalid:80/index.php/downloads/";
    proxy.Answer(address, "through the proxy");
    proxy.Answer(withPort, "through the proxy");
    const std::string hostAndPort = proxy.Base().substr(std::string("http://").size());

    UserProxySettings kept;
    ASSERT_TRUE(UserProxySettings::Set(ConnectionSettings(hostAndPort)));
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    ASSERT_TRUE(::WinHttpGetIEProxyConfigForCurrentUser(&config));
    const std::wstring named = config.lpszProxy != nullptr ? config.lpszProxy : L"";
    for (LPWSTR text : {config.lpszProxy, config.lpszProxyBypass, config.lpszAutoConfigUrl})
        if (text != nullptr) ::GlobalFree(text);
    ASSERT_EQ(named, std::wstring(hostAndPort.begin(), hostAndPort.end())) << "the system did not keep it";
    HttpClient client;
    std::string body;
    EXPECT_TRUE(client.DownloadToBuffer(address, body, 1000));
    EXPECT_EQ(body, "through the proxy");
    std::string seen;
    for (const auto& request : proxy.Requests())
        seen += request.Path + " ";
    EXPECT_EQ(proxy.Hits(address) + proxy.Hits(withPort), 1) << "the proxy saw: " << seen;
}

} // namespace
} // namespace alt::update
#endif
