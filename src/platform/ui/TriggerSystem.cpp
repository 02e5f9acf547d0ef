/*
 * Compares the overlapping pairs of this step with those of the step before and tells both sides
 * enter, stay or exit. Contacts are held as weak pairs, so a collider destroyed between steps, or
 * by a handler during one, reads as null and is passed over.
 */
#include "platform/ui/TriggerSystem.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"
#include "platform/ui/TriggerHandler2D.h"

namespace platform::ui {

// Adding a collider twice has no effect; dead entries are cleared on the way.
void TriggerSystem::add(BoxCollider2D* c) {
    std::erase_if(colliders_, [](const Ref<BoxCollider2D>& r) { return !r; });
    if (std::none_of(colliders_.begin(), colliders_.end(), [&](auto& r) { return r.get() == c; }))
        colliders_.emplace_back(c);
}

namespace {
enum class Kind { Enter, Stay, Exit };

void notify(BoxCollider2D* self, BoxCollider2D* other, Kind k) {
    if (!self || !other) return;
    EventSystem::execute<ITriggerHandler2D>(&self->gameObject(), [&](ITriggerHandler2D& h) {
        switch (k) {
            case Kind::Enter: h.OnTriggerEnter2D(*other); break;
            case Kind::Stay: h.OnTriggerStay2D(*other); break;
            case Kind::Exit: h.OnTriggerExit2D(*other); break;
        }
    });
}
}  // namespace

void TriggerSystem::step() {
    // The loop below dereferences each entry without a test, so the dead ones must go first.
    std::erase_if(colliders_, [](const Ref<BoxCollider2D>& r) { return !r; });
    std::vector<BoxCollider2D*> live;
    // Runs parallel to live: bounds[i] belongs to live[i], measured once rather than for each
    // pair.
    std::vector<Rect> bounds;
    for (auto& r : colliders_)
        if (r->isActiveAndEnabled()) {
            live.push_back(r.get());
            bounds.push_back(r->worldBounds());
        }
    std::vector<Contact> now;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j)
            if ((live[i]->isTrigger() || live[j]->isTrigger()) && bounds[i].overlaps(bounds[j]))
                now.push_back({live[i], live[j]});
    // A pair is the same contact whichever side comes first.
    auto same = [](const Contact& x, const Contact& y) {
        return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
    };
    // The new list is in place before any handler runs, so contactCount() read from one tells this
    // step's number. Exits go out before enters and stays.
    auto old = std::move(contacts_);
    contacts_ = now;
    for (auto& c : old)
        if (std::none_of(now.begin(), now.end(), [&](auto& n) { return same(c, n); })) {
            // A side that is gone or disabled hears nothing; the other one hears the exit.
            BoxCollider2D* a = c.a.get();
            BoxCollider2D* b = c.b.get();
            if (a && b && a->isActiveAndEnabled()) notify(a, b, Kind::Exit);
            if (a && b && b->isActiveAndEnabled()) notify(b, a, Kind::Exit);
        }
    for (auto& c : now) {
        const bool existed = std::any_of(old.begin(), old.end(), [&](auto& o) { return same(c, o); });
        notify(c.a.get(), c.b.get(), existed ? Kind::Stay : Kind::Enter);
        notify(c.b.get(), c.a.get(), existed ? Kind::Stay : Kind::Enter);
    }
}

}  // namespace platform::ui
