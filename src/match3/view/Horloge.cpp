/*
 * Accumulates scaled fixed-step time in fDelaiActual and uses its place in a cycle of length 2 to
 * choose between turning and resting.
 */
#include "match3/view/Horloge.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Transform.h"

void Horloge::FixedUpdate() {
    auto* t = gameObject().transformOrNull();
    if (!t) return;
    fDelaiActual += static_cast<float>(gameObject().engine().time().fixedDeltaTime) * Cadence;
    const float p = std::fmod(fDelaiActual, 2.0f);
    platform::ui::Vec3 e = t->localEulerAngles();
    if (p > 1) {
        e.z -= fSpeedRotation;
        t->setLocalEulerAngles(e);
        return;
    }
    // The angle is brought into 0 to 360 first: -350 becomes 10 and snaps upright, while -20
    // becomes 340 and stays tilted.
    float z = std::fmod(e.z, 360.0f);
    if (z < 0) z += 360;
    if (z < Redresse) t->setLocalEulerAngles({0, 0, 0});
}
