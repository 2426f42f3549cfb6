#include "update/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string_view>

namespace alt::update {

namespace {

using Clock = std::chrono::steady_clock;

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpClient::HttpClient(HttpOptions options)
    : options_(std::move(options)), end_(Clock::now() + std::chrono::milliseconds(options_.WholeLimitMs)) {
    InitialiseCurlOnce();
    handle_ = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (handle_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

bool HttpClient::Cancelled() const {
    return options_.Cancel != nullptr && options_.Cancel->load();
}

namespace {

// One request in flight; what the callbacks need, nothing more.
struct Transfer {
    CURL* curl = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::milliseconds receiveTimeout{0};
    std::string* body = nullptr; // null: the answer's status is all that is wanted
    std::size_t limit = 0;
    bool statusOk = false;     // the final answer said 200
    bool reachedLimit = false; // the transfer was ended here because enough had arrived
    CURLcode result = CURLE_OK;
    Clock::time_point deadline; // of the next sign of life from the server
    Clock::time_point end;      // of the client's whole limit

    void Alive() { deadline = std::min(end, Clock::now() + receiveTimeout); }
    bool Cancelled() const { return cancel != nullptr && cancel->load(); }
};

size_t OnHeader(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t length = size * count;
    const std::string_view line(data, length);
    transfer.Alive();
    if (line.rfind("HTTP/", 0) == 0) {
        transfer.statusOk = false; // a new answer (after a redirect or an interim one)
        return length;
    }
    if (line != "\r\n" && line != "\n") return length;
    // The end of one answer's headers.
    long status = 0;
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200) return length;                  // interim answer, the real one follows
    if (status >= 300 && status < 400) return length; // a redirect, followed by libcurl
    transfer.statusOk = status == 200;
    if (!transfer.statusOk || transfer.body == nullptr) return 0; // nothing more to read: stop here
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t length = size * count;
    if (!transfer.statusOk || transfer.body == nullptr) return 0;
    transfer.Alive();
    transfer.body->append(data, length);
    if (transfer.body->size() >= transfer.limit) { // enough: end the transfer
        transfer.reachedLimit = true;
        return 0;
    }
    return length;
}

int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.Cancelled()) return 1;
    return Clock::now() > transfer.deadline ? 1 : 0;
}

// Runs one GET, ended at `end` at the latest; the outcome is in `transfer`.
void Perform(CURL* curl, const HttpOptions& options, Clock::time_point end, const std::string& url,
             Transfer& transfer) {
    if (curl == nullptr || transfer.Cancelled()) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    curl_easy_reset(curl); // keeps the connection cache

    transfer.curl = curl;
    transfer.cancel = options.Cancel;
    transfer.receiveTimeout = std::chrono::milliseconds(options.ReceiveTimeoutMs);
    transfer.end = end;
    // Before the first byte the connection may take its own time-out as well.
    transfer.deadline = std::min(
        end, Clock::now() + std::chrono::milliseconds(options.ConnectTimeoutMs + options.ReceiveTimeoutMs));

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, options.UserAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.MaxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min<long>(options.ConnectTimeoutMs, left));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::min<long>(options.TransferLimitMs, left));
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(options.ChunkSize));
    if (!options.UseSystemProxy) curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    // Ended by the limit, a failed read or a time-out, what arrived with status 200 is kept; the caller
    // learns from the result whether it is the whole answer.
    transfer.result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
}

} // namespace

bool HttpClient::DownloadToBuffer(const std::string& url, std::string& buffer, std::size_t limit,
                                  bool* complete) {
    buffer.clear();
    Transfer transfer;
    transfer.body = &buffer;
    transfer.limit = limit;
    transfer.result = CURLE_FAILED_INIT;
    Perform(static_cast<CURL*>(handle_), options_, end_, url, transfer);
    if (complete != nullptr)
        *complete = transfer.statusOk && (transfer.result == CURLE_OK || transfer.reachedLimit);
    if (Cancelled() || !transfer.statusOk) return false;
    return !buffer.empty();
}

bool HttpClient::CheckUrl(const std::string& url) {
    Transfer transfer;
    Perform(static_cast<CURL*>(handle_), options_, end_, url, transfer);
    return !Cancelled() && transfer.statusOk;
}

} // namespace alt::update
