#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/Callback.h"

namespace platform {

// The one list of listeners of the interface kit and the platform's events.
// A listener is held once per (target, method): adding it again does nothing.
// A dispatch calls a copy made before anyone runs, so listeners added or
// removed meanwhile count from the next dispatch; a listener whose target is
// gone is skipped and dropped. A listener that throws ends that dispatch.
template <class... A>
class ListenerList {
public:
    using Listener = Delegate<A...>;

    // False for a null listener or one already held.
    bool add(const Listener& l) {
        if (!l || contains(l)) return false;
        listeners_.push_back(l);
        return true;
    }
    bool remove(const Listener& l) { return std::erase(listeners_, l) > 0; }
    void clear() { listeners_.clear(); }
    bool contains(const Listener& l) const {
        return std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end();
    }
    // The listeners whose target still lives.
    std::size_t count() const {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                      [](const Listener& l) { return l.alive(); }));
    }
    bool empty() const { return count() == 0; }

    // The dead dropped, a copy of what is left: for dispatches that must copy
    // several lists before any of them runs.
    ListenerList snapshot() {
        dropDead();
        return *this;
    }

    // Calls every listener held when it starts; returns how many were called.
    std::size_t invoke(A... a) {
        dropDead();
        const auto copy = listeners_;
        std::size_t called = 0;
        // Nothing of the list is touched once a listener ran: one may have
        // destroyed the list's owner. The dead go at the next dispatch.
        for (const auto& l : copy) called += l(a...) ? 1 : 0;
        return called;
    }

private:
    void dropDead() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
    }
    std::vector<Listener> listeners_;
};

}  // namespace platform
