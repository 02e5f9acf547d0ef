/*
 * Keeps reply bodies under one string key and lets a single copy of a request hold that key while
 * it is handled. claim() hands back a stored body, marks the key in flight or sleeps; finish()
 * clears the mark, stores the body if there is one and wakes the sleepers, who start again from
 * the lookup. One mutex guards the bodies, their eviction order, the in-flight marks and the
 * shutdown flag.
 */
#include "ReplyCache.h"

namespace localserver {

std::string ReplyCache::keyOf(const std::string& path, const std::string& uid, long long xmlId) {
    return path + '\n' + uid + '\n' + std::to_string(xmlId);
}

ReplyCache::Claim ReplyCache::claim(const std::string& path, const std::string& uid, long long xmlId,
                                    std::chrono::milliseconds maxWait) {
    const auto key = keyOf(path, uid, xmlId);
    const auto deadline = std::chrono::steady_clock::now() + maxWait;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (auto it = bodies_.find(key); it != bodies_.end()) return {it->second, false};
        if (shuttingDown_) return {};
        // After a finish() without a body, the first sleeper to get here takes the key over and
        // the others wait again.
        if (inFlight_.insert(key).second) return {std::nullopt, true};
        // The deadline is fixed before the loop, so wakeups for other keys do not lengthen the
        // wait.
        if (finished_.wait_until(lock, deadline) == std::cv_status::timeout) {
            if (auto it = bodies_.find(key); it != bodies_.end()) return {it->second, false};
            return {};
        }
    }
}

void ReplyCache::finish(const std::string& path, const std::string& uid, long long xmlId,
                        std::optional<std::string> body) {
    const auto key = keyOf(path, uid, xmlId);
    {
        std::lock_guard lock(mutex_);
        inFlight_.erase(key);
        if (body) putLocked(key, std::move(*body));
    }
    finished_.notify_all();
}

std::optional<std::string> ReplyCache::find(const std::string& path, const std::string& uid, long long xmlId) const {
    std::lock_guard lock(mutex_);
    auto it = bodies_.find(keyOf(path, uid, xmlId));
    if (it == bodies_.end()) return std::nullopt;
    return it->second;
}

void ReplyCache::put(const std::string& path, const std::string& uid, long long xmlId, std::string body) {
    std::lock_guard lock(mutex_);
    putLocked(keyOf(path, uid, xmlId), std::move(body));
}

void ReplyCache::putLocked(const std::string& key, std::string body) {
    auto [it, inserted] = bodies_.insert_or_assign(key, std::move(body));
    // A replaced body keeps its old place in order_; a second entry would evict the key too early.
    if (!inserted) return;
    order_.push_back(key);
    while (order_.size() > capacity_) {
        bodies_.erase(order_.front());
        order_.pop_front();
    }
}

void ReplyCache::clear() {
    std::lock_guard lock(mutex_);
    bodies_.clear();
    order_.clear();
}

void ReplyCache::shutdown() {
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    finished_.notify_all();
}

void ReplyCache::open() {
    std::lock_guard lock(mutex_);
    shuttingDown_ = false;
}

}  // namespace localserver
