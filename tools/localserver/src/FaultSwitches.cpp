/*
 * Holds the armed fault rules in the order they were added and hands them out one request at a
 * time. take both looks up and uses up a rule, under the same lock, so concurrent requests cannot
 * share a last use. The name table serves both directions of the conversion between kinds and
 * names.
 */
#include "FaultSwitches.h"

#include <array>
#include <utility>

namespace localserver {

namespace {
struct KindName {
    FaultKind kind;
    const char* name;
};
constexpr std::array<KindName, 12> kNames{{
    {FaultKind::Delay, "delay"},
    {FaultKind::Hang, "hang"},
    {FaultKind::Close, "close"},
    {FaultKind::Http500, "http500"},
    {FaultKind::Garbage, "garbage"},
    {FaultKind::Marker, "marker"},
    {FaultKind::RefusedVersion, "refused_version"},
    {FaultKind::WrongId, "wrong_id"},
    {FaultKind::NoService, "no_service"},
    {FaultKind::Retry, "retry"},
    {FaultKind::BrowserConflict, "browser_conflict"},
    {FaultKind::SaveRefused, "save_refused"},
}};
}  // namespace

std::optional<FaultKind> faultKindFromName(std::string_view name) {
    for (const auto& k : kNames)
        if (name == k.name) return k.kind;
    return std::nullopt;
}

const char* faultKindName(FaultKind kind) {
    for (const auto& k : kNames)
        if (k.kind == kind) return k.name;
    return "?";
}

void FaultSwitches::add(FaultRule rule) {
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

std::optional<FaultRule> FaultSwitches::take(std::string_view target, bool isAction) {
    std::lock_guard lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        // A rule for "*" looks only at isAction; a named rule needs an exact match.
        bool match = it->target == "*" ? isAction : it->target == target;
        if (!match) continue;
        if (it->skip > 0) {
            --it->skip;
            // Returning here also keeps later rules from seeing the request. With skip 2 and
            // remaining 1, requests one and two pass, the third is hit and the rule is gone.
            return std::nullopt;  // this request passes; the rule waits for a later one
        }
        // A copy, because the erase below invalidates the iterator.
        FaultRule hit = *it;
        // Only a positive count runs down; a rule added with 0 or less stays until clear.
        if (it->remaining > 0 && --it->remaining == 0) rules_.erase(it);
        return hit;
    }
    return std::nullopt;
}

void FaultSwitches::clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

std::size_t FaultSwitches::size() const {
    std::lock_guard lock(mutex_);
    return rules_.size();
}

}  // namespace localserver
