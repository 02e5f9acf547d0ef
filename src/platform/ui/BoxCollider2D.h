#pragma once
#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace platform::ui {

// A box for 2D trigger overlaps. Its box is centred on offset in the object's
// local space; a size of zero takes the object's rect.
class BoxCollider2D : public Component {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool v) { isTrigger_ = v; }

    // Bounding box in world (screen) space.
    Rect worldBounds() const;

protected:
    void OnEnable() override;

private:
    Vec2 size_{};
    Vec2 offset_{};
    bool isTrigger_ = true;
};

}  // namespace platform::ui
