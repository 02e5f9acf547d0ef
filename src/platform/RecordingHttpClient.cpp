/*
 * Stands in for a network by keeping two lists: a lasting record of each request and the requests
 * still awaiting delivery. A reply only stores an answer on a pending entry; poll() later removes
 * the entry and runs its completion.
 */
#include "platform/RecordingHttpClient.h"

#include <algorithm>

namespace platform {

HttpRequestId RecordingHttpClient::send(HttpRequest request, HttpCompletion done) {
    const HttpRequestId id = nextId_++;
    records_.push_back({id, std::move(request), false, false});
    pending_.push_back({id, std::move(done), std::nullopt});
    return id;
}

void RecordingHttpClient::abort(HttpRequestId id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) return;
    // This also drops an answer already queued, so the completion of an aborted request never
    // runs.
    pending_.erase(it);
    if (auto* r = record(id)) r->aborted = true;
}

bool RecordingHttpClient::reply(HttpRequestId id, HttpResponse response) {
    for (auto& p : pending_) {
        // The first answer stands: a second reply before the next poll() returns false.
        if (p.id == id && !p.answer) {
            p.answer = std::move(response);
            return true;
        }
    }
    return false;
}

void RecordingHttpClient::replyAll(const HttpResponse& response) {
    for (auto& p : pending_)
        if (!p.answer) p.answer = response;
}

void RecordingHttpClient::poll() {
    std::vector<HttpRequestId> ready;
    for (const auto& p : pending_)
        if (p.answer) ready.push_back(p.id);
    // A completion may send, abort or answer others: look each one up again.
    for (HttpRequestId id : ready) {
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
        if (it == pending_.end()) continue;
        // The entry is moved out and erased before its completion runs, because a send() inside it
        // may reallocate pending_.
        Pending done = std::move(*it);
        pending_.erase(it);
        if (auto* r = record(id)) r->answered = true;
        done.done(*done.answer);
    }
}

const RecordingHttpClient::Record* RecordingHttpClient::find(HttpRequestId id) const {
    for (const auto& r : records_)
        if (r.id == id) return &r;
    return nullptr;
}

RecordingHttpClient::Record* RecordingHttpClient::record(HttpRequestId id) {
    return const_cast<Record*>(static_cast<const RecordingHttpClient*>(this)->find(id));
}

// nextId_ runs on, so an id from before the clear never matches a later request.
void RecordingHttpClient::clear() {
    records_.clear();
    pending_.clear();
}

}  // namespace platform
