// The version check's HTTP client on Windows' own WinHTTP, with the bounds of the libcurl one: WinHTTP's
// time-outs cut to what the request and the client's whole limit have left, the size limit and the
// cancel flag checked after every chunk.
#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <chrono>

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

// One GET of `url`; the body into `body` unless it is null. Ends by `end` at the latest.
Outcome Perform(HINTERNET session, const HttpOptions& options, Clock::time_point clientEnd,
                const std::string& url, std::string* body, std::size_t limit) {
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
    Handle request{::WinHttpOpenRequest(connection.h, L"GET", object.empty() ? L"/" : object.c_str(), nullptr,
                                        WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                        parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0)};
    if (!request.h) return outcome;
    DWORD redirects = static_cast<DWORD>(options.MaxRedirects);
    ::WinHttpSetOption(request.h, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof(redirects));
    const int connectMs = std::min<int>(options.ConnectTimeoutMs, MsUntil(end));
    const int receiveMs = std::min<int>(options.ReceiveTimeoutMs, MsUntil(end));
    ::WinHttpSetTimeouts(request.h, connectMs, connectMs, receiveMs, receiveMs);

    const wchar_t* headers = L"Cache-Control: no-cache\r\nPragma: no-cache\r\n";
    if (!::WinHttpSendRequest(request.h, headers, static_cast<DWORD>(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !::WinHttpReceiveResponse(request.h, nullptr))
        return outcome;
    DWORD status = 0, size = sizeof(status);
    if (!::WinHttpQueryHeaders(request.h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return outcome;
    outcome.statusOk = status == 200;
    if (!outcome.statusOk || body == nullptr) return outcome;

    std::string chunk(std::max<std::size_t>(options.ChunkSize, 1), '\0');
    while (!cancelled()) {
        const int left = MsUntil(end);
        if (left == 0) return outcome; // the time bound ended the transfer
        const int wait = std::min<int>(options.ReceiveTimeoutMs, left);
        ::WinHttpSetTimeouts(request.h, wait, wait, wait, wait);
        DWORD got = 0;
        if (!::WinHttpReadData(request.h, chunk.data(), static_cast<DWORD>(chunk.size()), &got))
            return outcome;
        if (got == 0) {
            outcome.complete = true; // the whole answer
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
    const DWORD access =
        options_.UseSystemProxy ? WINHTTP_ACCESS_TYPE_DEFAULT_PROXY : WINHTTP_ACCESS_TYPE_NO_PROXY;
    handle_ = ::WinHttpOpen(platform::Wide(options_.UserAgent).c_str(), access, WINHTTP_NO_PROXY_NAME,
                            WINHTTP_NO_PROXY_BYPASS, 0);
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
    const Outcome outcome = Perform(static_cast<HINTERNET>(handle_), options_, end_, url, &buffer, limit);
    if (complete != nullptr) *complete = outcome.statusOk && outcome.complete;
    if (Cancelled() || !outcome.statusOk) return false;
    return !buffer.empty();
}

bool HttpClient::CheckUrl(const std::string& url) {
    const Outcome outcome = Perform(static_cast<HINTERNET>(handle_), options_, end_, url, nullptr, 0);
    return !Cancelled() && outcome.statusOk;
}

} // namespace alt::update
