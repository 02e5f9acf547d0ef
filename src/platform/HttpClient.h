#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"

namespace platform {

struct HttpField {
    std::string name;
    std::string value;
};

enum class HttpMethod { Get, PostForm };

// Every request is bounded: a transfer never hangs for ever.
struct HttpTimeouts {
    double connectSeconds = 10;
    double totalSeconds = 30;
};

// The body a caller takes when it names no bound of its own.
inline constexpr std::size_t kDefaultMaxBodyBytes = 4u * 1024 * 1024;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // PostForm: the fields in this order, sent URL-encoded as UTF-8.
    std::vector<HttpField> form;
    std::vector<HttpField> headers;
    HttpTimeouts timeouts;
    // Bytes of reply body taken at most, counted after any content decoding;
    // a longer body aborts the transfer, which then fails like a broken one.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
};

enum class HttpOutcome {
    Completed,  // a reply came, whatever its status code (but a redirect)
    Failed,     // no usable reply: name lookup, connection, TLS, a broken
                // transfer, a redirect, a body over the request's bound
    TimedOut,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;     // the HTTP status code of a completed exchange
    std::string body;    // the raw bytes (UTF-8 for a text)
    std::string error;   // why, when not completed
    std::size_t received = 0;  // body bytes taken in, also by a failed transfer
    bool ok() const { return outcome == HttpOutcome::Completed && status >= 200 && status < 300; }
};

using HttpRequestId = std::uint64_t;  // 0 is no request
using HttpCompletion = Delegate<const HttpResponse&>;

// The device's HTTP client. Transfers advance in poll(), which the frame loop
// calls once per frame; completions run from there, never inside send(), so the
// caller's state is settled before its reply arrives. A completion whose target
// is gone is skipped; a null completion makes a fire-and-forget request.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpRequestId send(HttpRequest request, HttpCompletion done) = 0;
    // Stops a request under way; its completion is never called afterwards.
    // Unknown and finished ids are ignored.
    virtual void abort(HttpRequestId id) = 0;
    virtual void poll() = 0;
    virtual std::size_t inFlight() const = 0;
};

// application/x-www-form-urlencoded: letters, digits and "-._~" as they are,
// the space as "+", every other byte as %XX.
std::string encodeForm(const std::vector<HttpField>& fields);
std::string encodeFormComponent(std::string_view text);

}  // namespace platform
