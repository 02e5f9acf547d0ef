#pragma once
#include <algorithm>
#include <vector>

#include "platform/Callback.h"

// The click listeners of a button: callbacks without argument and callbacks
// given the button's id, each list without duplicates (same target, same
// method). A click calls copies of both lists made before anyone runs, so
// listeners added or removed during a click count from the next one; a
// listener that fails ends that click's dispatch.
class ClickListeners {
public:
    using Listener = platform::Callback;
    using IdListener = platform::Delegate<int>;

    void Add(const Listener& l) { addTo(callbacks_, l); }
    void Add(const IdListener& l) { addTo(callbacksID_, l); }
    void Remove(const Listener& l) { std::erase(callbacks_, l); }
    void Remove(const IdListener& l) { std::erase(callbacksID_, l); }
    void Clear() {
        callbacks_.clear();
        callbacksID_.clear();
    }
    std::size_t Count() const { return callbacks_.size() + callbacksID_.size(); }

    void Dispatch(int id) {
        dropDead();
        const auto plain = callbacks_;
        const auto withId = callbacksID_;
        for (const auto& l : plain) l();
        for (const auto& l : withId) l(id);
    }

private:
    template <class L>
    static void addTo(std::vector<L>& list, const L& l) {
        if (!l || std::find(list.begin(), list.end(), l) != list.end()) return;
        list.push_back(l);
    }
    void dropDead() {
        std::erase_if(callbacks_, [](const Listener& l) { return !l.alive(); });
        std::erase_if(callbacksID_, [](const IdListener& l) { return !l.alive(); });
    }
    std::vector<Listener> callbacks_;
    std::vector<IdListener> callbacksID_;
};

// The listener operations the buttons offer, over one ClickListeners.
class ClickListenerHost {
public:
    void AddClickListener(const platform::Callback& cb) { listeners_.Add(cb); }
    void AddClickListener(const platform::Delegate<int>& cb) { listeners_.Add(cb); }
    void RemoveClickListener(const platform::Callback& cb) { listeners_.Remove(cb); }
    void RemoveClickListener(const platform::Delegate<int>& cb) { listeners_.Remove(cb); }
    void RemoveClickListeners() { listeners_.Clear(); }

protected:
    ClickListeners listeners_;
};
