#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpCompletion done;
    std::string body;
    std::size_t limit = 0;     // body bytes taken at most
    std::size_t received = 0;  // after content decoding
    bool overLimit = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

void globalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// libcurl hands the body over already decoded, so a small compressed reply that
// expands past the bound stops here too. Answering less than was given aborts
// the transfer.
size_t CurlHttpClient::appendBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    t->received += n;
    if (t->received > t->limit) {
        t->overLimit = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

namespace {

long toMilliseconds(double seconds) {
    if (!(seconds > 0)) return 0;  // 0: libcurl's own default
    return static_cast<long>(std::min(seconds, 86400.0) * 1000.0 + 0.5);
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    globalInitOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi, t->easy);
    transfers_.clear();
    if (multi) curl_multi_cleanup(multi);
}

HttpRequestId CurlHttpClient::send(HttpRequest request, HttpCompletion done) {
    const HttpRequestId id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->limit = request.maxBodyBytes;
    t->easy = curl_easy_init();
    auto* multi = static_cast<CURLM*>(multi_);
    if (!t->easy || !multi) {
        logLine(LogLevel::Error, "[HttpClient] cannot set a transfer up");
        // Still answered from poll(), as a failed transfer.
        t->easy = nullptr;
    }
    CURL* e = t->easy;
    if (e) {
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // The game's servers never redirect: a redirect is answered as a
        // failure in finish(), never followed (a followed 307 would re-post the
        // form to whatever host it names).
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(request.timeouts.connectSeconds));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMilliseconds(request.timeouts.totalSeconds));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlHttpClient::appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        // A declared length over the bound is refused before any body arrives.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // whatever libcurl can decode
        for (const auto& h : request.headers) t->headers = curl_slist_append(t->headers, (h.name + ": " + h.value).c_str());
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        if (request.method == HttpMethod::PostForm) {
            const std::string body = encodeForm(request.form);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
            // libcurl sends a request again, once, when a reused connection dies
            // before the answer; a post must never leave twice behind the
            // caller's back, so it gets a connection of its own.
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            t->easy = nullptr;
        }
    }
    transfers_.emplace(id, std::move(t));
    return id;
}

void CurlHttpClient::abort(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    // Removing an unfinished transfer closes its connection.
    if (it->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void CurlHttpClient::poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi) return;
    int running = 0;
    curl_multi_perform(multi, &running);

    std::vector<std::pair<HttpRequestId, int>> finished;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
        finished.emplace_back(static_cast<HttpRequestId>(reinterpret_cast<std::uintptr_t>(priv)), m->data.result);
    }
    // Transfers that could not even be set up fail here, never inside send().
    for (const auto& [id, t] : transfers_)
        if (!t->easy) finished.emplace_back(id, CURLE_FAILED_INIT);
    // A completion may send or abort others: each id is looked up again.
    for (const auto& [id, code] : finished) finish(id, code);
}

void CurlHttpClient::finish(HttpRequestId id, int curlCode) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);

    HttpResponse r;
    const auto code = static_cast<CURLcode>(curlCode);
    if (t->easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
    }
    r.received = t->received;
    if (code == CURLE_OK && r.status >= 300 && r.status < 400) {
        r.outcome = HttpOutcome::Failed;
        r.error = "redirect refused (HTTP " + std::to_string(r.status) + ")";
    } else if (code == CURLE_OK) {
        r.outcome = HttpOutcome::Completed;
        r.body = std::move(t->body);
    } else if (t->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        r.outcome = HttpOutcome::Failed;
        r.error = "reply body over " + std::to_string(t->limit) + " bytes";
    } else {
        r.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::Failed;
        r.error = t->error[0] ? std::string(t->error) : std::string(curl_easy_strerror(code));
    }
    HttpCompletion done = std::move(t->done);
    t.reset();
    done(r);
}

void CurlHttpClient::waitForActivity(int milliseconds) {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || transfers_.empty()) return;
    curl_multi_wait(multi, nullptr, 0, std::max(0, milliseconds), nullptr);
}

void installHttpPolling(Engine& engine, const std::shared_ptr<HttpClient>& client) {
    if (!client) return;
    const std::string name = "HttpClient@" + std::to_string(reinterpret_cast<std::uintptr_t>(client.get()));
    engine.removePhaseHook(Phase::Input, name);
    std::weak_ptr<HttpClient> weak = client;
    engine.addPhaseHook(Phase::Input, name, [weak](const FrameTime&) {
        if (auto c = weak.lock()) c->poll();
    });
}

}  // namespace platform
