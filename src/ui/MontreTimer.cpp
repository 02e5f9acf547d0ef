/*
 * Adds up frame time and starts a new quarter-turn tween once a second has been reached.
 */
#include "ui/MontreTimer.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Transform.h"

void MontreTimer::Update() {
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time < 1) return;
    _time = 0;
    // Runs 1, 2, 3, 4, 1, giving target angles of -90, -180, -270, -360 and -90 again.
    _rotationActu = _rotationActu % 4 + 1;
    platform::tween::localRotate(platform::ui::Transform::of(gameObject()), {0, 0, -90.0f * _rotationActu}, 0.3f,
                                 platform::tween::RotateMode::Fast)
        .setEase(platform::tween::Ease::InOutBack);
}
