#pragma once
// A small blocking HTTP(S) client for the version check: libcurl's easy interface, or WinHTTP on Windows.
// Bounded in every direction: connect and idle time-outs, a guard per request and one over the client's
// whole life, a size limit per download, a few redirects, http and https only, and a cancel flag polled
// while a transfer runs.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace alt::update {

inline constexpr const char* kUpdateUserAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AltimetrOrvek";

struct HttpOptions {
    std::string UserAgent = kUpdateUserAgent;
    long ConnectTimeoutMs = 5000;
    long ReceiveTimeoutMs = 5000; // longest wait for the next byte of an answer
    long TransferLimitMs = 30000; // whole request, against a server that trickles
    // Every request together, counted from the client's creation: a server that trickles each answer
    // cannot stretch a check of several requests. No request starts or runs past it.
    long WholeLimitMs = 30000;
    long MaxRedirects = 5;
    std::size_t ChunkSize = 8192;              // bytes per read
    bool UseSystemProxy = true;                // the proxy environment (http_proxy, https_proxy, no_proxy)
    const std::atomic<bool>* Cancel = nullptr; // set from another thread to end the transfer at once
};

class HttpClient {
  public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // False when the client could not be set up; every request then fails.
    bool Valid() const { return handle_ != nullptr; }

    // Fetches `url` into `buffer` (emptied first). Needs status 200 on the final answer. Reading stops
    // once `limit` bytes or more arrived (the last chunk may pass it). True when at least one byte arrived.
    // `complete`, when given, tells whether the whole answer arrived (or the limit was reached), rather
    // than a part of it before the server closed, stalled or the time bound ended the transfer.
    bool DownloadToBuffer(const std::string& url, std::string& buffer, std::size_t limit,
                          bool* complete = nullptr);

    // True when `url` answers with status 200; the body is not read.
    bool CheckUrl(const std::string& url);

    bool Cancelled() const;

  private:
    HttpOptions options_;
    std::chrono::steady_clock::time_point end_; // of the whole limit
    void* handle_ = nullptr;                    // CURL*, or the WinHTTP session
    // WinHTTP: the user's automatic proxy configuration, asked for each request's address.
    bool proxyAutoDetect_ = false;
    std::string proxyAutoConfigUrl_;
};

} // namespace alt::update
