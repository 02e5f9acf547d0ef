#pragma once
#include <algorithm>
#include <vector>

#include "platform/Callback.h"

namespace platform::ui {

// A widget's listener list (on click, on value changed...). Adding appends;
// removing takes out every listener with the same (target, method); a listener
// whose target is gone is skipped and dropped.
template <class... A>
class UiEvent {
public:
    using Listener = Delegate<A...>;
    void addListener(const Listener& l) {
        if (l) listeners_.push_back(l);
    }
    void removeListener(const Listener& l) { std::erase(listeners_, l); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // Listeners added or removed while it runs count from the next call.
    void invoke(A... args) {
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
        std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace platform::ui
