/*
 * Sends one sprite to its destination with a separate tween per axis, then chains arrival, a
 * shrink to zero and the destruction of its game object through completion callbacks.
 */
#include "cave/KdoFX.h"

#include "cave/AchatPPView.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;

void KdoFX::Lancer(platform::ui::Vec2 destination, int k, std::mt19937& hasard) {
    std::uniform_real_distribution<float> ecart(-ECART, ECART);
    // Each axis draws its own duration between 0.63 and 0.87 s.
    const float tx = TempsGoDestination + ecart(hasard), ty = TempsGoDestination + ecart(hasard);
    auto& rt = platform::ui::RectTransform::of(gameObject());
    const float delai = static_cast<float>(k) * 0.013f;
    platform::tween::anchorPosX(rt, destination.x, tx).setDelay(delai);
    // Arrival hangs on the vertical tween alone, whichever axis ends first.
    platform::tween::anchorPosY(rt, destination.y, ty).setDelay(delai).onComplete(Callback::bind<&KdoFX::arrivee>(this));
}

void KdoFX::arrivee() {
    arrive_ = true;
    AchatPPView::JouerFX();
    platform::tween::scale(platform::ui::RectTransform::of(gameObject()), 0.0f, 0.1f)
        .onComplete(Callback::bind<&KdoFX::disparu>(this));
}

void KdoFX::disparu() { gameObject().engine().destroy(&gameObject()); }
