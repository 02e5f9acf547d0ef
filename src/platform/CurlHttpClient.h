#pragma once
#include <map>
#include <memory>

#include "platform/HttpClient.h"

namespace platform {

class Engine;

// The device's HTTP client on libcurl's multi interface. send() only sets a
// transfer up; every byte moves in poll(), which never blocks, and completions
// run from poll(). Certificates and host names are always verified, only http
// and https are spoken, redirects are never followed (a 3xx fails the request),
// every body is bounded while it arrives (HttpRequest::maxBodyBytes), and no
// signal is used for time-outs, so nothing interrupts the frame loop. A form
// post is sent exactly once per send(): it never rides a reused connection,
// which libcurl would replay after a drop.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId send(HttpRequest request, HttpCompletion done) override;
    void abort(HttpRequestId id) override;
    void poll() override;
    std::size_t inFlight() const override { return transfers_.size(); }

    // Waits at most `milliseconds` for socket activity of the transfers under
    // way (tools and tests that have no frame loop to pace them).
    void waitForActivity(int milliseconds);

private:
    struct Transfer;
    static std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user);
    void finish(HttpRequestId id, int curlCode);

    void* multi_ = nullptr;  // CURLM*
    std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    HttpRequestId nextId_ = 1;
};

// Polls the client once per frame, in the engine's input phase (before the
// components' Update and the resumable tasks, which then see this frame's
// completions). The hook does nothing once the client is gone; installing the
// same client again replaces its hook.
void installHttpPolling(Engine& engine, const std::shared_ptr<HttpClient>& client);

}  // namespace platform
