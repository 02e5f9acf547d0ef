#pragma once
#include <cstddef>

#include "platform/Callback.h"
#include "platform/ListenerList.h"

// The click listeners of a button: callbacks without argument and callbacks
// given the button's id, each list without duplicates (same target, same
// method). A click calls copies of both lists made before anyone runs, so
// listeners added or removed during a click count from the next one; a
// listener that fails ends that click's dispatch.
class ClickListeners {
public:
    using Listener = platform::Callback;
    using IdListener = platform::Delegate<int>;

    void Add(const Listener& l) { callbacks_.add(l); }
    void Add(const IdListener& l) { callbacksID_.add(l); }
    void Remove(const Listener& l) { callbacks_.remove(l); }
    void Remove(const IdListener& l) { callbacksID_.remove(l); }
    void Clear() {
        callbacks_.clear();
        callbacksID_.clear();
    }
    std::size_t Count() const { return callbacks_.count() + callbacksID_.count(); }

    void Dispatch(int id) {
        auto plain = callbacks_.snapshot();
        auto withId = callbacksID_.snapshot();
        plain.invoke();
        withId.invoke(id);
    }

private:
    platform::ListenerList<> callbacks_;
    platform::ListenerList<int> callbacksID_;
};

// The listener operations the buttons offer, over one ClickListeners.
class ClickListenerHost {
public:
    void AddClickListener(const platform::Callback& cb) { listeners_.Add(cb); }
    void AddClickListener(const platform::Delegate<int>& cb) { listeners_.Add(cb); }
    void RemoveClickListener(const platform::Callback& cb) { listeners_.Remove(cb); }
    void RemoveClickListener(const platform::Delegate<int>& cb) { listeners_.Remove(cb); }
    void RemoveClickListeners() { listeners_.Clear(); }
    std::size_t ClickListenerCount() const { return listeners_.Count(); }

protected:
    ClickListeners listeners_;
};
