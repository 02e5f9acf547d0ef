#pragma once
#include <cstddef>

#include "platform/Component.h"
#include "platform/ui/Matrix4.h"
#include "platform/ui/Vector.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

// Position, rotation and scale of an object relative to its parent object's
// transform. World space is the screen's pixel space (x right, y up, origin at
// the lower-left corner) for everything under a canvas.
class Transform : public Component {
public:
    // The object's transform (a rect transform counts), added when it has none.
    static Transform& of(GameObject& object);

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    // Read back in 0..360 per axis, as an orientation, whatever was set.
    Vec3 localEulerAngles() const;
    // The angles exactly as last set (tweens turn from these).
    Vec3 rawLocalEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vec3 degrees) { euler_ = degrees; }

    Matrix4 localMatrix() const { return Matrix4::trs(localPosition(), euler_, localScale_); }
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vec3 position() const { return localToWorldMatrix().translationPart(); }
    void setPosition(Vec3 world);
    Vec3 lossyScale() const;
    Vec3 transformPoint(Vec3 local) const { return localToWorldMatrix().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().transformPoint(world); }

    // The transform of the parent object (null at the root or when it has none).
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* child(std::size_t i) const;

protected:
    void OnBeforeParentChanged(bool worldPositionStays) override;
    void OnParentChanged(bool worldPositionStays) override;
    // World matrix of the parent object, the identity at the root.
    Matrix4 parentWorldMatrix() const;

    Vec3 localPosition_{};

private:
    Vec3 localScale_{1, 1, 1};
    Vec3 euler_{};
    const GameObject* parentBefore_ = nullptr;
    Matrix4 worldBefore_{};
    bool keepWorld_ = false;
};

}  // namespace platform::ui
