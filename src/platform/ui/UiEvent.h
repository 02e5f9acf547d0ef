#pragma once
#include <cstddef>

#include "platform/Callback.h"
#include "platform/ListenerList.h"

namespace platform::ui {

// A widget's listener list (on click, on value changed...), a ListenerList
// under the widget kit's names: one listener per (target, method), called
// from a copy, a listener whose target is gone skipped and dropped.
template <class... A>
class UiEvent {
public:
    using Listener = Delegate<A...>;
    void addListener(const Listener& l) { listeners_.add(l); }
    void removeListener(const Listener& l) { listeners_.remove(l); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.count(); }
    // Listeners added or removed while it runs count from the next call.
    void invoke(A... args) { listeners_.invoke(args...); }

private:
    ListenerList<A...> listeners_;
};

}  // namespace platform::ui
