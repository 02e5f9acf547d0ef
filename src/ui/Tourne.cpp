#include "ui/Tourne.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void Tourne::Update() {
    auto* r = rect.get();
    if (!r) return;
    auto e = r->rawLocalEulerAngles();
    // Kept within one turn so the angle never loses precision over a long run.
    e.z = std::fmod(e.z + static_cast<float>(gameObject().engine().time().deltaTime) * vitesse, 360.0f);
    r->setLocalEulerAngles(e);
}
