#pragma once
#include <functional>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Color.h"
#include "platform/ui/Vector.h"

namespace platform::ui {
class Transform;
class RectTransform;
class Graphic;
class CanvasGroup;
class Image;
}  // namespace platform::ui

// Tween makers. Each starts a tween in the current engine on its target, from
// the value the target has when the tween starts (after its delay), to the
// given end, over the given seconds with the default ease (OutQuad) unless set.
namespace platform::tween {

using ui::Color;
using ui::Vec2;
using ui::Vec3;

enum class RotateMode {
    Fast,           // each axis the shortest way (at most half a turn)
    FastBeyond360,  // straight from the current angles to the given ones
};

// --- transforms
Tween move(ui::Transform& t, Vec3 worldEnd, float seconds);
Tween localMove(ui::Transform& t, Vec3 end, float seconds);
Tween localMoveX(ui::Transform& t, float x, float seconds);
Tween localMoveY(ui::Transform& t, float y, float seconds);
Tween anchorPos(ui::RectTransform& t, Vec2 end, float seconds);
Tween anchorPosX(ui::RectTransform& t, float x, float seconds);
Tween anchorPosY(ui::RectTransform& t, float y, float seconds);
Tween anchorPos3D(ui::RectTransform& t, Vec3 end, float seconds);
Tween scale(ui::Transform& t, float uniform, float seconds);
Tween scale(ui::Transform& t, Vec3 end, float seconds);
Tween scaleX(ui::Transform& t, float x, float seconds);
Tween scaleY(ui::Transform& t, float y, float seconds);
Tween localRotate(ui::Transform& t, Vec3 eulerEnd, float seconds, RotateMode mode = RotateMode::Fast);
Tween rotateZ(ui::Transform& t, float zEnd, float seconds, RotateMode mode = RotateMode::Fast);
Tween sizeDelta(ui::RectTransform& t, Vec2 end, float seconds);

// --- graphics (images and texts) and groups
Tween fade(ui::Graphic& g, float alpha, float seconds);
Tween fade(ui::CanvasGroup& g, float alpha, float seconds);
Tween color(ui::Graphic& g, Color end, float seconds);
Tween fillAmount(ui::Image& img, float end, float seconds);

// --- any float through a getter and a setter, alive while owner lives
Tween to(const Trackable* owner, std::function<float()> get, std::function<void(float)> set, float end,
         float seconds);

// --- shakes: strength per axis, vibrato shakes a second, randomness in degrees
// of turn between shakes (0..180), fading out to nothing when fadeOut is set.
// They end where they started.
struct ShakeSettings {
    Vec3 strength{1, 1, 0};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};
Tween shakePosition(ui::Transform& t, float seconds, ShakeSettings s = {});
Tween shakeAnchorPos(ui::RectTransform& t, float seconds, ShakeSettings s = {});
Tween shakeRotation(ui::Transform& t, float seconds, ShakeSettings s = {{0, 0, 90}, 10, 90, false, true});
Tween shakeScale(ui::Transform& t, float seconds, ShakeSettings s = {{1, 1, 1}, 10, 90, false, true});

// A callback after a delay on the tween clock, as a tween of nothing.
Tween delayedCall(float seconds, Callback cb);

// --- by target (the component a tween was made on)
int kill(const Trackable* target, bool complete = false);
bool isTweening(const Trackable* target);

}  // namespace platform::tween
