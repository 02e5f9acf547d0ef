/*
 * Turns its object by a step proportional to the frame time, so the speed does not depend on the
 * frame rate.
 */
#include "match3/view/RotationGlow.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Transform.h"

void RotationGlow::Update() {
    auto* t = gameObject().transformOrNull();
    if (!t) return;
    rotz -= SpeedRotation * static_cast<float>(gameObject().engine().time().deltaTime);
    t->setLocalEulerAngles({0, 0, rotz});
}
