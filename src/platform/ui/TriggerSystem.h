#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/ui/BoxCollider2D.h"

namespace platform {
class Engine;
}

namespace platform::ui {

// Trigger overlaps of the 2D boxes, tested on each fixed step: a pair of
// enabled colliders, one at least a trigger, whose boxes overlap gets enter on
// the first step, stay on the next ones and exit on the first step they part
// (or one of them is disabled: the other hears it). A destroyed collider ends
// its contacts without an exit, as nothing may name it any more.
class TriggerSystem {
public:
    explicit TriggerSystem(Engine&) {}
    void add(BoxCollider2D* c);
    void step();
    std::size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Ref<BoxCollider2D> a, b;
    };
    std::vector<Ref<BoxCollider2D>> colliders_;
    std::vector<Contact> contacts_;
};

}  // namespace platform::ui
