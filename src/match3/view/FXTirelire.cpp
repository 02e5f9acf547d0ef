/*
 * Pops a picture in, flies it to its destination and replaces it with a star burst, then passes
 * control on. Start animates the root and times GoToDestination; the flight's end calls
 * DestinationAtteinteTirelire, which spawns the burst, arms DestroyMe and, if GotoNewtLevel is
 * set, calls ControllerM3::IncrementeTirelire. The picture's scale tween runs on its own clock and
 * ends in Disapear.
 */
#include "match3/view/FXTirelire.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/CheminScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

void FXTirelire::Start() {
    RectTransform& r = RectTransform::of(gameObject());
    r.setLocalScale({ScaleInitial, ScaleInitial, 1});
    r.setAnchoredPosition({0, 0});
    SetTimeout::Add(Callback::bind<&FXTirelire::GoToDestination>(this), TempsAvantBouger);
    // The whole effect drops in from above and settles a little lower than it was made.
    GameObject* racine = Daddy.get() ? Daddy.get() : &gameObject();
    RectTransform& d = RectTransform::of(*racine);
    // Read before the jump, so both ends are measured from the made position: made at y = 0, the
    // root starts at 240 and rests at 15.
    const auto a = d.anchoredPosition();
    d.setAnchoredPosition({a.x, a.y + 240});
    platform::tween::anchorPosY(d, a.y + 15, 0.35f).setEase(platform::tween::Ease::OutBack, 1.15f);
    if (auto* g = racine->getComponent<platform::ui::CanvasGroup>()) {
        g->setAlpha(0);
        // Opaque after 0.23 s, before the 0.35 s drop ends.
        platform::tween::fade(*g, 1, 0.23f);
    }
    d.setLocalScale({0, 0, 1});
    platform::tween::scale(d, 1, 0.35f).setEase(platform::tween::Ease::OutBack, 1.15f);
}

void FXTirelire::GoToDestination() {
    if (GameObject* b = BroParticle.get()) {
        b->SetActive(true);
        b->transformOrNull()->setLocalScale({1, 1, 1});
        b->transformOrNull()->setLocalPosition({0, 0, 0});
    }
    if (GameObject* g = MyBroGlow.get()) platform::tween::scale(*g->transformOrNull(), 0, 0.25f);
    platform::Engine& e = gameObject().engine();
    GameObject* dest = CheminScene::Trouver(e, Destination);
    GameObject* parent = CheminScene::Trouver(e, Parent);
    // Stays at the origin if a place is missing; the flight still completes, and the level goes on
    // through its callback.
    platform::ui::Vec2 p{};
    if (dest && parent) p = ExtensionsMethods::GetPosInOtherParent(*dest, *parent, 0.5f, 0.5f, 0.5f, 0.5f);
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::anchorPos(r, p, TempsPourAllerDestination)
        .setEase(platform::tween::Ease::InBack, 0.75f)
        .onComplete(Callback::bind<&FXTirelire::DestinationAtteinteTirelire>(this));
    // Disapear follows DureeScale rather than the arrival, so changing either duration shifts the
    // vanishing relative to the landing.
    platform::tween::scale(r, ScaleFinal, DureeScale).onComplete(Callback::bind<&FXTirelire::Disapear>(this));
    if (GameObject* b = BroParticle.get())
        platform::tween::localMove(*b->transformOrNull(), {p.x, p.y, 0}, TempsPourAllerDestination).setDelay(0.25f);
}

void FXTirelire::Disapear() { platform::tween::scale(RectTransform::of(gameObject()), 0, 0.025f); }

void FXTirelire::DestinationAtteinteTirelire() {
    SetTimeout::Add(Callback::bind<&FXTirelire::DestroyMe>(this), DureeApresArrivee);
    platform::Engine& e = gameObject().engine();
    if (GameObject* racine = Daddy.get(); racine && e.templates().has(Star)) {
        GameObject* s = e.templates().instantiate(Star, racine);
        // The landing point is read from the picture, whose position holds even once its scale is
        // 0.
        const auto a = RectTransform::of(gameObject()).anchoredPosition();
        s->transformOrNull()->setLocalPosition({a.x, a.y, 0});
    }
    // The board is already away on a won level; the win goes on from here.
    if (GotoNewtLevel) ControllerM3::IncrementeTirelire();
}

void FXTirelire::DestroyMe() {
    // Destroying the root also takes the burst made under it; without Daddy the picture is its own
    // root.
    GameObject* racine = Daddy.get() ? Daddy.get() : &gameObject();
    racine->engine().destroy(racine);
}
