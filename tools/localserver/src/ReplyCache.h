#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace localserver {

// The last replies by (path, uid, request id), so that a resend of the same
// request gets the same answer and nothing it bought or saved is applied twice.
// A request being handled holds its key: a resend that arrives meanwhile waits
// for that reply instead of running the action a second time.
class ReplyCache {
public:
    explicit ReplyCache(std::size_t capacity = 512) : capacity_(capacity) {}

    // What a request learns when it asks for its key.
    struct Claim {
        std::optional<std::string> reply;  // the reply of an earlier copy: send it again
        bool owner = false;                // this copy handles the request and must finish()
    };
    // The cached reply, or the key for this copy; while another copy holds the
    // key, waits for it at most maxWait. Neither (no reply, not owner) when the
    // wait ran out or the cache is shutting down.
    Claim claim(const std::string& path, const std::string& uid, long long xmlId, std::chrono::milliseconds maxWait);
    // Ends a claim: keeps the reply when there is one, and wakes the waiting copies
    // (which handle the request themselves when no reply was kept).
    void finish(const std::string& path, const std::string& uid, long long xmlId, std::optional<std::string> body);

    std::optional<std::string> find(const std::string& path, const std::string& uid, long long xmlId) const;
    void put(const std::string& path, const std::string& uid, long long xmlId, std::string body);
    void clear();
    // Wakes every waiting copy for good (the server stops); open() undoes it.
    void shutdown();
    void open();

private:
    static std::string keyOf(const std::string& path, const std::string& uid, long long xmlId);
    void putLocked(const std::string& key, std::string body);

    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::map<std::string, std::string> bodies_;
    std::deque<std::string> order_;  // oldest first, for eviction
    std::set<std::string> inFlight_;
    bool shuttingDown_ = false;
};

}  // namespace localserver
