/*
 * Works out world matrices on demand by walking up the parents; nothing is cached, so a moved
 * parent shows at the next read. A change of parent takes two calls in order:
 * OnBeforeParentChanged records the world matrix, and OnParentChanged turns it into local values
 * under the new parent.
 */
#include "platform/ui/Transform.h"

#include <cmath>

#include "platform/GameObject.h"

namespace platform::ui {

Transform& Transform::of(GameObject& object) {
    if (auto* t = object.transformOrNull()) return *t;
    return *object.addComponent<Transform>();
}

Vec3 Transform::localEulerAngles() const {
    // fmod keeps the sign, so -90 stays -90 and becomes 270. A tiny negative plus 360 can round to
    // 360 itself, which the last line turns into 0.
    auto norm = [](float d) {
        float r = std::fmod(d, 360.0f);
        if (r < 0) r += 360.0f;
        return r >= 360.0f ? 0.0f : r;
    };
    return {norm(euler_.x), norm(euler_.y), norm(euler_.z)};
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? p->transformOrNull() : nullptr;
}

Matrix4 Transform::parentWorldMatrix() const {
    // Objects between this one and the nearest transform above count as identity.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* t = p->transformOrNull()) return t->localToWorldMatrix();
    return {};
}

Matrix4 Transform::localToWorldMatrix() const { return parentWorldMatrix() * localMatrix(); }

// Goes through the virtual setter, so a derived transform stores the position in its own way.
void Transform::setPosition(Vec3 world) { setLocalPosition(parentWorldMatrix().inverse().transformPoint(world)); }

// Multiplies axis by axis and leaves rotations out: (2, 1, 1) under a parent of (3, 3, 3) gives
// (6, 3, 3).
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) {
        Vec3 ps = p->localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    gameObject().setParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::child(std::size_t i) const {
    GameObject* c = gameObject().child(i);
    return c ? c->transformOrNull() : nullptr;
}

void Transform::OnBeforeParentChanged(bool worldPositionStays) {
    parentBefore_ = gameObject().parent();
    keepWorld_ = worldPositionStays;
    // Must be read now: once the parent is swapped, the old world matrix can no longer be worked
    // out.
    if (worldPositionStays) worldBefore_ = localToWorldMatrix();
}

void Transform::OnParentChanged(bool) {
    // Every transform below the moved object hears of the change; only the moved
    // one has a new parent, the others keep their local values.
    if (!keepWorld_ || gameObject().parent() == parentBefore_) return;
    // Used up here, so a later call cannot apply the old matrix again.
    keepWorld_ = false;
    // Solves parent * local = world for local.
    const Matrix4 local = parentWorldMatrix().inverse() * worldBefore_;
    Vec3 t, e, s;
    local.decompose(t, e, s);
    // Keep the angles as set when the turn did not change (no drift to 0..360 forms).
    const Matrix4 before = Matrix4::rotationEuler(euler_);
    const Matrix4 after = Matrix4::rotationEuler(e);
    bool sameTurn = true;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(before.m[r][c] - after.m[r][c]) > 1e-5f) sameTurn = false;
    // If 370 was set and the matrix decomposes to 10, both turn alike and 370 stays.
    if (!sameTurn) euler_ = e;
    // Removes the rounding noise of the inverse: 0.999995 becomes 1, while 1.5 stays.
    auto snap = [](float v) {
        const float r = std::round(v);
        return std::fabs(v - r) < 1e-5f ? r : v;
    };
    localScale_ = {snap(s.x), snap(s.y), snap(s.z)};
    setLocalPosition(t);
}

}  // namespace platform::ui
