#pragma once

namespace platform::ui {

class BoxCollider2D;

// Trigger contacts a component hears of, on the object of either collider.
struct ITriggerHandler2D {
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerStay2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
};

}  // namespace platform::ui
