/*
 * Makes tweens by filling a core with two closures: startup reads the current value when the delay
 * is over, and apply writes the blended value on each step. Most makers are a getter and a setter
 * passed to valueTween(); rotations and shakes build their own closures because they blend a
 * change of angle or a path of offsets. Each core is handed to the current engine at once, so a
 * maker needs a current engine, and settings chained on the returned handle take effect before the
 * first step.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/tween/TweenEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::tween {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }
Color lerp(Color a, Color b, float t) { return Color::lerpUnclamped(a, b, t); }

std::shared_ptr<TweenCore> newCore(const Trackable* target, float seconds) {
    auto c = std::make_shared<TweenCore>();
    c->target = target;
    // Without a target the core counts as alive for good, so nothing but its own end or a kill
    // stops it.
    c->tracked = target != nullptr;
    if (target) c->targetLife = target->lifeToken();
    // Negative and NaN lengths become 0, which makes the tween arrive on its first step after the
    // delay.
    c->duration = seconds > 0 ? seconds : 0;
    return c;
}

Tween start(std::shared_ptr<TweenCore> c) {
    TweenEngine::current().add(c);
    return Tween(std::move(c));
}

// A tween of a value of type T from its start-time value to end.
template <class T, class Get, class Set>
Tween valueTween(const Trackable* target, float seconds, Get get, Set set, T end) {
    auto c = newCore(target, seconds);
    // Shared by both closures: startup fills it and apply reads it, so it has to live outside
    // either one.
    auto from = std::make_shared<T>();
    c->startup = [from, get] { *from = get(); };
    c->apply = [from, set, end](float e, float) { set(lerp(*from, end, e)); };
    return start(std::move(c));
}

// Brings a turn into -180 to 180 degrees: 350 becomes -10 and -270 becomes 90. Exactly half a turn
// keeps its sign.
float shortest(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Offsets a shake passes through, the last one back at zero.
std::vector<Vec3> shakePoints(float seconds, const ShakeSettings& s, Rng& rng) {
    // At 10 shakes a second, half a second gives 5 points: 4 offsets and the closing zero. The
    // minimum of 2 leaves one real offset even in a very short shake.
    const int n = std::max(2, static_cast<int>(static_cast<float>(s.vibrato) * seconds));
    std::vector<Vec3> pts;
    float angle = rng.range(0.0f, 360.0f);
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < n - 1; ++i) {
        // With 5 points the strength falls as 1, 0.8, 0.6, 0.4 before the closing zero.
        const float k = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
        // Each offset lies roughly opposite the one before: with a randomness of 90 the turn is
        // between 90 and 270 degrees, and with 0 it swings along a single line.
        if (i > 0) angle = angle - 180 + rng.range(-s.randomness, s.randomness);
        // The angle covers only x and y, so z gets a random side of its own.
        const float zSign = rng.range(0, 2) == 0 ? -1.0f : 1.0f;
        pts.push_back({std::cos(angle * kDeg) * s.strength.x * k, std::sin(angle * kDeg) * s.strength.y * k,
                       zSign * s.strength.z * k});
    }
    pts.push_back({});
    return pts;
}

template <class Get, class Set>
Tween shakeTween(const Trackable* target, float seconds, const ShakeSettings& s, Get get, Set set) {
    auto c = newCore(target, seconds);
    // The points are spread evenly over the progress, so a linear ease gives each one the same
    // time; the default ease would rush the first ones.
    c->ease = Ease::Linear;
    struct State {
        Vec3 origin;
        std::vector<Vec3> points;
    };
    auto st = std::make_shared<State>();
    // The random draws happen in startup, so the order in which shakes start, not the order they
    // are made, decides which numbers each one gets.
    Rng* rng = &TweenEngine::current().random();
    c->startup = [st, get, seconds, s, rng] {
        st->origin = get();
        st->points = shakePoints(seconds, s, *rng);
    };
    const bool snap = s.snapping;
    c->apply = [st, set, snap](float e, float) {
        const auto& p = st->points;
        // With 5 points and a progress of 0.5, f is 2.5: halfway from the second point to the
        // third. The first stretch leads from zero to the first point. At a progress of 1, f is 5,
        // so the index is held at 4 and the blend at 1.
        const float f = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(p.size());
        const std::size_t i = std::min(p.size() - 1, static_cast<std::size_t>(f));
        const Vec3 a = i == 0 ? Vec3{} : p[i - 1];
        Vec3 v = st->origin + lerp(a, p[i], std::clamp(f - static_cast<float>(i), 0.0f, 1.0f));
        // Sets the origin itself at the end, so no rounding error from the blend is left behind.
        if (e >= 1) v = st->origin;
        if (snap) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        set(v);
    };
    return start(std::move(c));
}
// Returns a reference, so the same helper serves for reading an axis and for writing it.
float& component(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// One axis of the local position or scale; the other axes keep what they have.
Tween localAxis(ui::Transform& t, int axis, float end, float s) {
    return valueTween<float>(
        &t, s, [&t, axis] { Vec3 p = t.localPosition(); return component(p, axis); },
        [&t, axis](float v) {
            // The vector is read afresh on each step, so a tween on x and another on y can run on
            // one transform together.
            Vec3 p = t.localPosition();
            component(p, axis) = v;
            t.setLocalPosition(p);
        },
        end);
}
Tween scaleAxis(ui::Transform& t, int axis, float end, float s) {
    return valueTween<float>(
        &t, s, [&t, axis] { Vec3 k = t.localScale(); return component(k, axis); },
        [&t, axis](float v) {
            Vec3 k = t.localScale();
            component(k, axis) = v;
            t.setLocalScale(k);
        },
        end);
}
}  // namespace

// The closures hold the transform by reference. That works because the core checks the target's
// life before it runs startup or apply, and the target is that same transform.
Tween move(ui::Transform& t, Vec3 end, float s) {
    return valueTween<Vec3>(&t, s, [&t] { return t.position(); }, [&t](Vec3 v) { t.setPosition(v); }, end);
}
Tween localMove(ui::Transform& t, Vec3 end, float s) {
    return valueTween<Vec3>(&t, s, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.setLocalPosition(v); }, end);
}
Tween localMoveX(ui::Transform& t, float x, float s) { return localAxis(t, 0, x, s); }
Tween localMoveY(ui::Transform& t, float y, float s) { return localAxis(t, 1, y, s); }
Tween anchorPos(ui::RectTransform& t, Vec2 end, float s) {
    return valueTween<Vec2>(&t, s, [&t] { return t.anchoredPosition(); }, [&t](Vec2 v) { t.setAnchoredPosition(v); }, end);
}
// Takes y from the transform at each step, so it can run beside anchorPosY().
Tween anchorPosX(ui::RectTransform& t, float x, float s) {
    return valueTween<float>(
        &t, s, [&t] { return t.anchoredPosition().x; },
        [&t](float v) { t.setAnchoredPosition({v, t.anchoredPosition().y}); }, x);
}
Tween anchorPosY(ui::RectTransform& t, float y, float s) {
    return valueTween<float>(
        &t, s, [&t] { return t.anchoredPosition().y; },
        [&t](float v) { t.setAnchoredPosition({t.anchoredPosition().x, v}); }, y);
}
Tween anchorPos3D(ui::RectTransform& t, Vec3 end, float s) {
    return valueTween<Vec3>(&t, s, [&t] { return t.anchoredPosition3D(); },
                            [&t](Vec3 v) { t.setAnchoredPosition3D(v); }, end);
}
Tween scale(ui::Transform& t, float u, float s) { return scale(t, Vec3{u, u, u}, s); }
Tween scale(ui::Transform& t, Vec3 end, float s) {
    return valueTween<Vec3>(&t, s, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); }, end);
}
Tween scaleX(ui::Transform& t, float x, float s) { return scaleAxis(t, 0, x, s); }
Tween scaleY(ui::Transform& t, float y, float s) { return scaleAxis(t, 1, y, s); }

Tween localRotate(ui::Transform& t, Vec3 end, float s, RotateMode mode) {
    auto c = newCore(&t, s);
    auto range = std::make_shared<std::pair<Vec3, Vec3>>();  // from, change
    c->startup = [range, &t, end, mode] {
        const Vec3 from = t.rawLocalEulerAngles();
        Vec3 d = end - from;
        // From 350 to 10 the plain change is -340; the shortest way is 20, so the angle runs on to
        // 370 instead of turning back almost a full circle.
        if (mode == RotateMode::Fast) d = {shortest(d.x), shortest(d.y), shortest(d.z)};
        *range = {from, d};
    };
    // Built from the stored start and change rather than from the current angles, so errors do not
    // add up over the steps.
    c->apply = [range, &t](float e, float) { t.setLocalEulerAngles(range->first + range->second * e); };
    return start(std::move(c));
}

// A turn of 720 degrees from 0 spins twice with FastBeyond360, but with Fast it is reduced to 0
// and nothing moves.
Tween rotateZ(ui::Transform& t, float z, float s, RotateMode mode) {
    auto c = newCore(&t, s);
    auto range = std::make_shared<std::pair<float, float>>();
    c->startup = [range, &t, z, mode] {
        const float from = t.rawLocalEulerAngles().z;
        *range = {from, mode == RotateMode::Fast ? shortest(z - from) : z - from};
    };
    c->apply = [range, &t](float e, float) {
        // x and y are read on each step and kept as they are, so only z belongs to this tween.
        Vec3 a = t.rawLocalEulerAngles();
        a.z = range->first + range->second * e;
        t.setLocalEulerAngles(a);
    };
    return start(std::move(c));
}

Tween sizeDelta(ui::RectTransform& t, Vec2 end, float s) {
    return valueTween<Vec2>(&t, s, [&t] { return t.sizeDelta(); }, [&t](Vec2 v) { t.setSizeDelta(v); }, end);
}

Tween fade(ui::Graphic& g, float a, float s) {
    return valueTween<float>(&g, s, [&g] { return g.alpha(); }, [&g](float v) { g.setAlpha(v); }, a);
}
Tween fade(ui::CanvasGroup& g, float a, float s) {
    return valueTween<float>(&g, s, [&g] { return g.alpha(); }, [&g](float v) { g.setAlpha(v); }, a);
}
Tween color(ui::Graphic& g, Color end, float s) {
    return valueTween<Color>(&g, s, [&g] { return g.color(); }, [&g](Color v) { g.setColor(v); }, end);
}
Tween fillAmount(ui::Image& img, float end, float s) {
    return valueTween<float>(&img, s, [&img] { return img.fillAmount(); }, [&img](float v) { img.setFillAmount(v); },
                             end);
}

// With a null owner the getter and setter are called until the tween ends, so whatever they refer
// to must live that long.
Tween to(const Trackable* owner, std::function<float()> get, std::function<void(float)> set, float end, float s) {
    return valueTween<float>(owner, s, std::move(get), std::move(set), end);
}

// A shake writes its origin plus an offset, not an addition to the current value, so another tween
// on the same position would be overwritten or overwrite it.
Tween shakePosition(ui::Transform& t, float s, ShakeSettings st) {
    return shakeTween(&t, s, st, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.setLocalPosition(v); });
}
// Padded with a zero z to share the shake code, and cut back to x and y when written.
Tween shakeAnchorPos(ui::RectTransform& t, float s, ShakeSettings st) {
    return shakeTween(&t, s, st, [&t] { return Vec3{t.anchoredPosition(), 0}; },
                      [&t](Vec3 v) { t.setAnchoredPosition(v.xy()); });
}
Tween shakeRotation(ui::Transform& t, float s, ShakeSettings st) {
    return shakeTween(&t, s, st, [&t] { return t.rawLocalEulerAngles(); }, [&t](Vec3 v) { t.setLocalEulerAngles(v); });
}
Tween shakeScale(ui::Transform& t, float s, ShakeSettings st) {
    return shakeTween(&t, s, st, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); });
}

Tween delayedCall(float seconds, Callback cb) {
    // With a length of 0, the step that uses up the delay also completes the tween and runs the
    // callback. Even with no delay it waits for a step and does not run inside this call.
    auto c = newCore(nullptr, 0);
    c->delay = seconds > 0 ? seconds : 0;
    c->onComplete = std::move(cb);
    return start(std::move(c));
}

// Taking a Trackable pointer gives the same address that newCore() stored, where a derived pointer
// turned straight into void might differ. Null matches the tweens made without a target, delayed
// calls among them.
int kill(const Trackable* target, bool complete) { return TweenEngine::current().kill(target, complete); }
bool isTweening(const Trackable* target) { return TweenEngine::current().isTweening(target); }

}  // namespace platform::tween
