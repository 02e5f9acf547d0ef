#pragma once
#include <optional>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

// The HTTP client of tests: records every request and answers only when the
// test says so; the answer is delivered at the next poll(), as a real transfer's.
class RecordingHttpClient final : public HttpClient {
public:
    struct Record {
        HttpRequestId id = 0;
        HttpRequest request;
        bool aborted = false;
        bool answered = false;
    };

    HttpRequestId send(HttpRequest request, HttpCompletion done) override;
    void abort(HttpRequestId id) override;
    void poll() override;
    std::size_t inFlight() const override { return pending_.size(); }

    // Queues the answer of a request in flight; false when it is not in flight.
    bool reply(HttpRequestId id, HttpResponse response);
    // Answers every request in flight alike.
    void replyAll(const HttpResponse& response);

    const std::vector<Record>& requests() const { return records_; }
    const Record* last() const { return records_.empty() ? nullptr : &records_.back(); }
    const Record* find(HttpRequestId id) const;
    void clear();

private:
    struct Pending {
        HttpRequestId id;
        HttpCompletion done;
        std::optional<HttpResponse> answer;
    };
    Record* record(HttpRequestId id);

    std::vector<Record> records_;
    std::vector<Pending> pending_;
    HttpRequestId nextId_ = 1;
};

}  // namespace platform
