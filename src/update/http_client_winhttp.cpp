// The version check's HTTP client on Windows' own WinHTTP, with the bounds of the libcurl one: WinHTTP's
// time-outs cut to what the request and the client's whole limit have left, the size limit checked
// after every chunk, and a watcher that ends a blocked call when a bound passes or the check is
// cancelled.
#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cwchar>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/wide_text_win32.h"
#include "update/http_client.h"

namespace alt::update {

namespace {

using Clock = std::chrono::steady_clock;

int MsUntil(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

// Closes a WinHTTP handle on every way out.
struct Handle {
    HINTERNET h = nullptr;
    ~Handle() {
        if (h) ::WinHttpCloseHandle(h);
    }
};

struct Outcome {
    bool statusOk = false;
    bool complete = false;
};

// WinHTTP's own time-outs are only asked for: not every implementation keeps them (Wine's waits for the
// server), and none ends a call when the user cancels. The watcher closes the request handle, which is
// how a blocked WinHTTP call is ended from outside, once the request's time bound passes, the server
// has been silent for longer than allowed, or the cancel flag is set.
class RequestWatcher {
  public:
    RequestWatcher(HINTERNET request, const HttpOptions& options, Clock::time_point end)
        : request_(request), cancel_(options.Cancel), end_(end) {
        thread_ = std::thread([this] { Watch(); });
    }
    ~RequestWatcher() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
        if (!closed_) ::WinHttpCloseHandle(request_);
    }
    RequestWatcher(const RequestWatcher&) = delete;
    RequestWatcher& operator=(const RequestWatcher&) = delete;

    // The server may stay silent for `allowed` from now on.
    void AllowSilence(long allowedMs) {
        std::lock_guard lock(mutex_);
        silentUntil_ = Clock::now() + std::chrono::milliseconds(std::max(allowedMs, 1L));
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            const auto now = Clock::now();
            if ((cancel_ != nullptr && cancel_->load()) || now >= end_ || now >= silentUntil_) {
                closed_ = true;
                ::WinHttpCloseHandle(request_);
                return;
            }
            wake_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    HINTERNET request_;
    const std::atomic<bool>* cancel_;
    Clock::time_point end_;
    Clock::time_point silentUntil_ = Clock::time_point::max();
    bool done_ = false;
    bool closed_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
};

// The length the server announced for the body, when it did.
std::optional<std::uint64_t> AnnouncedLength(HINTERNET request) {
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text,
                               &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    wchar_t* stop = nullptr;
    const unsigned long long length = std::wcstoull(text, &stop, 10);
    if (stop == text) return std::nullopt;
    return length;
}

// The user's proxy settings, as the system's browser settings hold them.
struct UserProxy {
    bool autoDetect = false;
    std::wstring autoConfigUrl, proxy, bypass;
};

UserProxy ReadUserProxy() {
    UserProxy user;
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (!::WinHttpGetIEProxyConfigForCurrentUser(&config)) return user;
    user.autoDetect = config.fAutoDetect != FALSE;
    const auto take = [](LPWSTR text) {
        std::wstring taken = text != nullptr ? std::wstring(text) : std::wstring();
        if (text != nullptr) ::GlobalFree(text);
        return taken;
    };
    user.autoConfigUrl = take(config.lpszAutoConfigUrl);
    user.proxy = take(config.lpszProxy);
    user.bypass = take(config.lpszProxyBypass);
    return user;
}

// With automatic proxy settings (detection or a configuration script), the proxy for this address;
// the session's own proxy is kept when none can be found.
void UseAutomaticProxy(HINTERNET session, HINTERNET request, const std::wstring& url, bool autoDetect,
                       const std::string& autoConfigUrl) {
    if (!autoDetect && autoConfigUrl.empty()) return;
    const std::wstring script = platform::Wide(autoConfigUrl);
    WINHTTP_AUTOPROXY_OPTIONS automatic{};
    if (!script.empty()) {
        automatic.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
        automatic.lpszAutoConfigUrl = script.c_str();
    }
    if (autoDetect) {
        automatic.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        automatic.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    automatic.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info{};
    if (!::WinHttpGetProxyForUrl(session, url.c_str(), &automatic, &info)) return;
    ::WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &info, sizeof(info));
    if (info.lpszProxy != nullptr) ::GlobalFree(info.lpszProxy);
    if (info.lpszProxyBypass != nullptr) ::GlobalFree(info.lpszProxyBypass);
}

struct ProxyChoice {
    bool autoDetect;
    const std::string& autoConfigUrl;
};

// One GET of `url`; the body into `body` unless it is null. Ends by `end` at the latest.
Outcome Perform(HINTERNET session, const HttpOptions& options, const ProxyChoice& proxy,
                Clock::time_point clientEnd, const std::string& url, std::string* body, std::size_t limit) {
    Outcome outcome;
    auto cancelled = [&] { return options.Cancel != nullptr && options.Cancel->load(); };
    const Clock::time_point end =
        std::min(clientEnd, Clock::now() + std::chrono::milliseconds(options.TransferLimitMs));
    if (session == nullptr || cancelled() || MsUntil(end) == 0) return outcome;

    std::wstring wide = platform::Wide(url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    wchar_t host[256] = {}, path[2048] = {};
    parts.lpszHostName = host;
    parts.dwHostNameLength = 255;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 2047;
    wchar_t extra[2048] = {};
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = 2047;
    if (!::WinHttpCrackUrl(wide.c_str(), 0, 0, &parts)) return outcome;
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) return outcome;
    const std::wstring object = std::wstring(path) + extra;

    Handle connection{::WinHttpConnect(session, host, parts.nPort, 0)};
    if (!connection.h) return outcome;
    const HINTERNET request = ::WinHttpOpenRequest(
        connection.h, L"GET", object.empty() ? L"/" : object.c_str(), nullptr, WINHTTP_NO_REFERER,
        WINHTTP_DEFAULT_ACCEPT_TYPES, parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (request == nullptr) return outcome;
    RequestWatcher watcher(request, options, end); // closes the request on every way out
    if (options.UseSystemProxy)
        UseAutomaticProxy(session, request, wide, proxy.autoDetect, proxy.autoConfigUrl);
    DWORD redirects = static_cast<DWORD>(options.MaxRedirects);
    ::WinHttpSetOption(request, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof(redirects));
    const int connectMs = std::min<int>(options.ConnectTimeoutMs, MsUntil(end));
    const int receiveMs = std::min<int>(options.ReceiveTimeoutMs, MsUntil(end));
    ::WinHttpSetTimeouts(request, connectMs, connectMs, receiveMs, receiveMs);

    // Connecting, then the first answer.
    watcher.AllowSilence(options.ConnectTimeoutMs + options.ReceiveTimeoutMs);
    const wchar_t* headers = L"Cache-Control: no-cache\r\nPragma: no-cache\r\n";
    if (!::WinHttpSendRequest(request, headers, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !::WinHttpReceiveResponse(request, nullptr))
        return outcome;
    DWORD status = 0, size = sizeof(status);
    if (!::WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return outcome;
    outcome.statusOk = status == 200;
    if (!outcome.statusOk || body == nullptr) return outcome;
    const std::optional<std::uint64_t> announced = AnnouncedLength(request);

    std::string chunk(std::max<std::size_t>(options.ChunkSize, 1), '\0');
    while (!cancelled()) {
        const int left = MsUntil(end);
        if (left == 0) return outcome; // the time bound ended the transfer
        const int wait = std::min<int>(options.ReceiveTimeoutMs, left);
        ::WinHttpSetTimeouts(request, wait, wait, wait, wait);
        watcher.AllowSilence(options.ReceiveTimeoutMs);
        DWORD got = 0;
        if (!::WinHttpReadData(request, chunk.data(), static_cast<DWORD>(chunk.size()), &got)) return outcome;
        if (got == 0) {
            // The end of the answer, unless the server closed before the length it announced.
            outcome.complete = !announced || body->size() >= *announced;
            return outcome;
        }
        body->append(chunk.data(), got);
        if (body->size() >= limit) {
            outcome.complete = true; // enough arrived
            return outcome;
        }
    }
    return outcome;
}

} // namespace

HttpClient::HttpClient(HttpOptions options)
    : options_(std::move(options)), end_(Clock::now() + std::chrono::milliseconds(options_.WholeLimitMs)) {
    // The user's own proxy settings, as the system's browser keeps them: a named proxy for the session,
    // an automatic one asked for each request; without either, WinHTTP's machine-wide setting.
    const std::wstring agent = platform::Wide(options_.UserAgent);
    if (!options_.UseSystemProxy) {
        handle_ = ::WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                WINHTTP_NO_PROXY_BYPASS, 0);
        return;
    }
    const UserProxy user = ReadUserProxy();
    proxyAutoDetect_ = user.autoDetect;
    proxyAutoConfigUrl_ = platform::Utf8(user.autoConfigUrl);
    if (!user.proxy.empty())
        handle_ = ::WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NAMED_PROXY, user.proxy.c_str(),
                                user.bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : user.bypass.c_str(), 0);
    if (handle_ == nullptr)
        handle_ = ::WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                WINHTTP_NO_PROXY_BYPASS, 0);
    // Finding an automatic proxy (a configuration script to fetch) keeps the request's bounds too.
    if (handle_ != nullptr) {
        const int connectMs = static_cast<int>(options_.ConnectTimeoutMs);
        const int receiveMs = static_cast<int>(options_.ReceiveTimeoutMs);
        ::WinHttpSetTimeouts(static_cast<HINTERNET>(handle_), connectMs, connectMs, receiveMs, receiveMs);
    }
}

HttpClient::~HttpClient() {
    if (handle_ != nullptr) ::WinHttpCloseHandle(static_cast<HINTERNET>(handle_));
}

bool HttpClient::Cancelled() const {
    return options_.Cancel != nullptr && options_.Cancel->load();
}

bool HttpClient::DownloadToBuffer(const std::string& url, std::string& buffer, std::size_t limit,
                                  bool* complete) {
    buffer.clear();
    const Outcome outcome = Perform(static_cast<HINTERNET>(handle_), options_,
                                    {proxyAutoDetect_, proxyAutoConfigUrl_}, end_, url, &buffer, limit);
    if (complete != nullptr) *complete = outcome.statusOk && outcome.complete;
    if (Cancelled() || !outcome.statusOk) return false;
    return !buffer.empty();
}

bool HttpClient::CheckUrl(const std::string& url) {
    const Outcome outcome = Perform(static_cast<HINTERNET>(handle_), options_,
                                    {proxyAutoDetect_, proxyAutoConfigUrl_}, end_, url, nullptr, 0);
    return !Cancelled() && outcome.statusOk;
}

} // namespace alt::update
