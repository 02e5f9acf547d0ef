#include "ReplyCache.h"

namespace localserver {

std::string ReplyCache::keyOf(const std::string& path, const std::string& uid, long long xmlId) {
    return path + '\n' + uid + '\n' + std::to_string(xmlId);
}

std::optional<std::string> ReplyCache::find(const std::string& path, const std::string& uid, long long xmlId) const {
    std::lock_guard lock(mutex_);
    auto it = bodies_.find(keyOf(path, uid, xmlId));
    if (it == bodies_.end()) return std::nullopt;
    return it->second;
}

void ReplyCache::put(const std::string& path, const std::string& uid, long long xmlId, std::string body) {
    std::lock_guard lock(mutex_);
    auto key = keyOf(path, uid, xmlId);
    auto [it, inserted] = bodies_.insert_or_assign(key, std::move(body));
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

}  // namespace localserver
