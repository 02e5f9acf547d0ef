/*
 * Listens to a 2D trigger and turns a child object on or off through show(), starting hidden when
 * it wakes.
 */
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/TriggerHandler2D.h"

namespace PopUps::Utils {

// Shows a child object while a collider tagged "PapaPool" overlaps this one.
class TriggerItem : public platform::Component, public platform::ui::ITriggerHandler2D {
public:
    platform::Ref<platform::GameObject> ChildItem;
    // Set by the first matching stay event; later ones then return at once.
    bool stayok = false;

    void OnTriggerEnter2D(platform::ui::BoxCollider2D& other) override;
    void OnTriggerStay2D(platform::ui::BoxCollider2D& other) override;
    void OnTriggerExit2D(platform::ui::BoxCollider2D& other) override;

protected:
    void Awake() override { show(false); }

private:
    void show(bool v) {
        // An unset child is skipped.
        if (auto* c = ChildItem.get()) c->SetActive(v);
    }
};

}  // namespace PopUps::Utils
