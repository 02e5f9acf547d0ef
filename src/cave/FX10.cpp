/*
 * Pops an amount in, holds it, then slides it up and removes it. Start prepares the object and
 * schedules Disapear, which starts the exit tweens and schedules detruire.
 */
#include "cave/FX10.h"

#include <string>

#include "cave/ModelCaverne.h"
#include "foundation/ExtensionsMethods.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"

using platform::Callback;
using platform::GameObject;
namespace tween = platform::tween;

void FX10::Start() {
    MonRect = &platform::ui::RectTransform::of(gameObject());
    MonCanvasGroup = gameObject().getOrAddComponent<platform::ui::CanvasGroup>();
    // The page is looked up from the topmost ancestor; if none is found, the object keeps its
    // parent.
    GameObject* racine = &gameObject();
    while (racine->parent()) racine = racine->parent();
    if (GameObject* page = racine->findChild("portrait")) gameObject().setParent(page, false);
    if (auto* t = PlusCombien.get()) t->setText("+" + std::to_string(ModelCaverne::bouton_spend));
    MonCanvasGroup->setAlpha(0);
    ExtensionsMethods::SetScale_Anchored_AndNullify(*MonRect, 0, 40, 0);
    tween::scale(*MonRect, 1, 0.55f).setEase(tween::Ease::OutBack, 1.15f);
    tween::fade(*MonCanvasGroup, 1, 0.3f);
    tween::delayedCall(1.5f, Callback::bind<&FX10::Disapear>(this)).setTarget(this);
}

void FX10::Disapear() {
    if (auto* r = MonRect.get()) tween::anchorPosY(*r, 90, 0.24f);
    if (auto* g = MonCanvasGroup.get()) tween::fade(*g, 0, 0.18f).setDelay(0.04f);
    // The wait outlasts both exit tweens, the longer taking 0.24 s, so the object is not destroyed
    // in mid-movement.
    tween::delayedCall(1.f, Callback::bind<&FX10::detruire>(this)).setTarget(this);
}

void FX10::detruire() { gameObject().engine().destroy(&gameObject()); }
