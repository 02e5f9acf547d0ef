/*
 * Runs as a chain of tween callbacks: Start hides both rectangles and launches the scale-in, the
 * picture's arrival schedules the scale-out, and the last tween to end destroys the object. Update
 * drifts the root on its own, outside that chain.
 */
#include "match3/view/fxImpactPow.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

namespace tween = platform::tween;
using platform::ui::RectTransform;

void fxImpactPow::Start() {
    RectMain = dynamic_cast<RectTransform*>(gameObject().transformOrNull());
    RectTransform* pow = Pow.get();
    if (pow) PowImage = pow->gameObject().getComponent<platform::ui::Image>();
    for (auto& c : CouleurPow) c.a = 1;
    if (auto* img = PowImage.get(); img && !CouleurPow.empty()) {
        // An index outside the list falls back to the first colour: with three colours, both -1
        // and 3 give 0.
        const std::size_t k = CouleurWanted >= 0 && static_cast<std::size_t>(CouleurWanted) < CouleurPow.size()
                                  ? static_cast<std::size_t>(CouleurWanted)
                                  : 0;
        img->setColor(CouleurPow[k]);
    }
    // The scale must be zero before LancementAnim, because the tweens grow from the current scale.
    if (pow) pow->setLocalScale({0, 0, 0});
    if (auto* txt = PowTxt.get()) txt->setLocalScale({0, 0, 0});
    LancementAnim();
}

void fxImpactPow::LancementAnim() {
    if (RectTransform* pow = Pow.get())
        tween::scale(*pow, ScaleFX, SpeedAnim)
            .setEase(tween::Ease::OutBack)
            .onComplete(platform::Callback::bind<&fxImpactPow::DisapearPow>(this));
    if (RectTransform* txt = PowTxt.get())
        tween::scale(*txt, ScaleFX, SpeedAnim).setEase(tween::Ease::OutBack, 2.9f).setDelay(TempsEntrePowetTxt);
}

void fxImpactPow::DisapearPow() {
    const auto end = platform::Callback::bind<&fxImpactPow::DestructionAnim>(this);
    RectTransform* txt = PowTxt.get();
    if (RectTransform* pow = Pow.get()) {
        auto t = tween::scale(*pow, 0, 0.09f).setDelay(TempsLecture);
        // With no word, the burst goes with its picture.
        if (!txt) t.onComplete(end);
    }
    // The word starts leaving 0.02 s after the picture and takes as long, so it ends last, and
    // destroying on its end cuts neither short.
    if (txt) tween::scale(*txt, 0, 0.09f).setDelay(TempsLecture + 0.02f).onComplete(end);
}

void fxImpactPow::DestructionAnim() { gameObject().engine().destroy(&gameObject()); }

void fxImpactPow::Update() {
    if (RectTransform* r = RectMain.get()) {
        auto p = r->anchoredPosition();
        p.y += SpeedUp * static_cast<float>(gameObject().engine().time().deltaTime);
        r->setAnchoredPosition(p);
    }
}
