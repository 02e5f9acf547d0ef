#pragma once
#include "platform/Callback.h"
#include "platform/Component.h"

namespace platform {
class GameObject;
}

// One page of the ranking pop-up, on its page object. The pop-up binds the
// actions a page may raise and asks it to show the model's data; a page
// that shows nothing of its own (a page not built into the pop-up) is this
// base alone.
class RankingPage : public platform::Component {
public:
    // --- bound by the pop-up, dropped by Clear
    platform::Callback UpdateDataAction;  // fresh data from the server (the pages' countdowns)
    platform::Callback CollectAction;     // the friends' bonus
    platform::Callback HistoriqueAction;  // from the world page to the winners' history
    platform::Callback RetourAction;      // from the history back to the world page

    virtual void UpdateContent() {}
    // Drops the bound actions and what the page shows; the pop-up calls it when it goes.
    virtual void Clear() {
        UpdateDataAction = {};
        CollectAction = {};
        HistoriqueAction = {};
        RetourAction = {};
    }
    // Where this page's collect gain flies from; none starts it at the centre.
    virtual platform::GameObject* OrigineGain() { return nullptr; }
};
