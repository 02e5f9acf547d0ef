#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Vector.h"

// Makes an object appear or disappear with one tween of up to four channels
// (alpha, uniform scale, local X and Y offsets), at once, after a delay, or by
// itself each time the object is activated again.
class EffectShowHide : public platform::Component {
public:
    float AlphaStart = 0, AlphaEnd = 1;
    bool animAlpha = false;
    float ScaleStart = 0, ScaleEnd = 1;
    bool animScale = false;
    float DecalageXStart = 0, DecalageXEnd = 0;
    bool animX = false;
    float DecalageYStart = 0, DecalageYEnd = 0;
    bool animY = false;
    float Delay = 0;
    float Duration = 0.2f;
    platform::tween::Ease Easing = platform::tween::Ease::OutBack;
    bool isEffectShow = false;
    bool isEffectHide = false;
    bool playOnActivate = false;
    float DelayOnActivate = 0;

    void StartNow();
    void StartDelayed();
    void RefreshDatas();
    void Clear() { _clear(false); }

    bool Started() const { return started; }
    platform::ui::Vec3 PositionOrig() const { return _positionOrig; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override { _clear(true); }

private:
    void _reset();
    void _startAnim();
    void _animComplete();
    void _clear(bool forDestroy);

    platform::ui::Vec3 _positionOrig{};
    platform::Ref<platform::ui::CanvasGroup> cGroup;
    bool startWaiting = false;
    bool startDelayedWaiting = false;
    bool started = false;
};
