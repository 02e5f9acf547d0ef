#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace localserver {

// The last replies by (path, uid, request id), so that a resend of the same
// request gets the same answer and nothing it bought or saved is applied twice.
class ReplyCache {
public:
    explicit ReplyCache(std::size_t capacity = 512) : capacity_(capacity) {}

    std::optional<std::string> find(const std::string& path, const std::string& uid, long long xmlId) const;
    void put(const std::string& path, const std::string& uid, long long xmlId, std::string body);
    void clear();

private:
    static std::string keyOf(const std::string& path, const std::string& uid, long long xmlId);

    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::deque<std::string> order_;  // oldest first, for eviction
};

}  // namespace localserver
