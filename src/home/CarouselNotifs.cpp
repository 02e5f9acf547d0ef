/*
 * Turns a list of news entries by sliding two card objects that swap roles, with groupeActu saying
 * which one actuel() returns. Control runs in a loop: Update counts time and calls Next, Next
 * starts the slide, its end calls AnimationComplete, and that calls PrepareNext, which picks the
 * following entry and fills the hidden card once its image is loaded. notif_ready links the two
 * halves: PrepareNext clears it, ChargementImageNotifComplete sets it, and Next does nothing
 * without it. PrepareNext flips groupeActu, so between slides actuel() is the hidden card to come,
 * not the one on screen.
 */
#include "home/CarouselNotifs.h"

#include "home/ModelNotif.h"
#include "home/ModelNotifs.h"
#include "home/Notification.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Transform;
namespace tw = platform::tween;

namespace {
void tuerTweens(GameObject* o) {
    if (o) tw::kill(&Transform::of(*o));
}
void montrer(GameObject* o, bool v) {
    if (o) o->SetActive(v);
}
std::size_t taille() { return ModelNotifs::notifications ? ModelNotifs::notifications->size() : 0; }
}  // namespace

// Gives null for the starting -1 and for an index left over from a longer list, which lets
// ClearCallbacks run before a first card exists.
ModelNotif* CarouselNotifs::entree(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= taille()) return nullptr;
    return (*ModelNotifs::notifications)[static_cast<std::size_t>(index)].get();
}

GameObject* CarouselNotifs::actuel() const { return groupeActu ? groupe2.get() : groupe1.get(); }
GameObject* CarouselNotifs::autre() const { return groupeActu ? groupe1.get() : groupe2.get(); }
Notification* CarouselNotifs::carte(GameObject* o) const { return o ? o->getComponent<Notification>() : nullptr; }

float CarouselNotifs::largeurEcran() const {
    // The width of the screen's canvas, in the cards' units.
    const GameObject* o = &gameObject();
    while (o->parent()) o = o->parent();
    if (auto* rt = const_cast<GameObject*>(o)->transformOrNull())
        if (auto* r = dynamic_cast<RectTransform*>(rt); r && r->rect().width > 0) return r->rect().width;
    // Fallback while the root has no RectTransform or its width is zero, so that the off-screen
    // positions do not collapse onto 0.
    return 768;
}

// Changes only x; y and z come from groupe1 for both cards, which keeps them on one line.
void CarouselNotifs::placer(GameObject* o, float x) {
    if (!o || !groupe1) return;
    const auto ref = Transform::of(*groupe1).localPosition();
    Transform::of(*o).setLocalPosition({x, ref.y, ref.z});
}

void CarouselNotifs::Awake() {
    isAwake = true;
    if (!groupe1) groupe1 = gameObject().findChild("groupe1");
    if (!groupe2) groupe2 = gameObject().findChild("groupe2");
    montrer(groupe1.get(), false);
    montrer(groupe2.get(), false);
}

void CarouselNotifs::Start() {
    if (taille() == 0) {
        waiting_for_notifs = true;
        return;
    }
    waiting_for_notifs = false;
    PrepareNext();
    // The first card shows as soon as it is ready, in the second object; an
    // empty card is never shown meanwhile.
    Timer = 999;
    groupeActu = true;
    montrer(groupe1.get(), false);
}

void CarouselNotifs::Update() {
    // Serves a list that was emptied after a card had been prepared: Next raised the flag, and the
    // slide starts as soon as entries are back.
    if (waiting_for_notifs && taille() > 0 && notif_ready) {
        Timer = 0;
        Next();
        return;
    }
    Timer += static_cast<float>(gameObject().engine().time().deltaTime);
    // Timer keeps growing while an image loads, so a card that gets ready late slides in at the
    // next Update instead of waiting another interval.
    if (Timer >= _interval && notif_ready) {
        Timer = 0;
        Next();
    }
}

void CarouselNotifs::PrepareNext() {
    const std::size_t n = taille();
    if (n == 0) {
        waiting_for_notifs = true;
        return;
    }
    notif_ready = false;
    // Runs while both ids still name the old pair, so a late image load or promotion end of those
    // entries no longer reaches this carousel.
    ClearCallbacks();
    NotifActuID = NotifNextID;
    // Inactive promotions are skipped; past a second wrap there is nothing to show.
    int tours = 0;
    // With 3 entries and NotifNextID at 2, the index goes to 3, wraps to 0 (tours 1), then 0, 1
    // and 2 are tested; the next wrap makes tours 2 and gives up. A list of one active entry wraps
    // once and picks the same entry again.
    for (;;) {
        ++NotifNextID;
        if (NotifNextID < 0 || static_cast<std::size_t>(NotifNextID) >= n) {
            NotifNextID = 0;
            if (++tours >= 2) return;
        }
        const ModelNotif* e = entree(NotifNextID);
        if (e && (!e->promo || e->PromoIsActive())) break;
    }
    // Flipped only once an entry is found: when the search gives up, actuel() is still the visible
    // card.
    groupeActu = !groupeActu;
    ModelNotif* e = entree(NotifNextID);
    if (e->imageLoaded)
        ChargementImageNotifComplete();
    else
        e->LancerChargementImage(Callback::bind<&CarouselNotifs::ChargementImageNotifComplete>(this));
}

void CarouselNotifs::ChargementImageNotifComplete() {
    if (!entree(NotifNextID)) return;
    if (Notification* c = carte(actuel())) c->Init((*ModelNotifs::notifications)[static_cast<std::size_t>(NotifNextID)]);
    notif_ready = true;
}

void CarouselNotifs::Next() {
    // The flag stays true during the slide and is cleared by PrepareNext at its end, so _duration
    // has to stay below _interval or the same slide would start over.
    if (!notif_ready) return;
    if (taille() == 0) {
        waiting_for_notifs = true;
        return;
    }
    waiting_for_notifs = false;
    if (first_affichage) {
        first_affichage = false;
        montrer(actuel(), true);
    } else {
        SetPositionsBefore();
        montrer(groupe1.get(), true);
        montrer(groupe2.get(), true);
    }
    // With a width of 768, the incoming card goes from 1536 to 0 while the outgoing one goes from
    // 0 to -1536, with the same easing and duration.
    const float w = largeurEcran();
    if (GameObject* o = actuel())
        tw::localMoveX(Transform::of(*o), 0, _duration)
            .setEase(tw::Ease::InOutExpo)
            .onComplete(Callback::bind<&CarouselNotifs::AnimationComplete>(this));
    if (GameObject* o = autre()) tw::localMoveX(Transform::of(*o), -2 * w, _duration).setEase(tw::Ease::InOutExpo);
}

void CarouselNotifs::SetPositionsBefore() {
    tuerTweens(groupe1.get());
    tuerTweens(groupe2.get());
    placer(autre(), 0);
    placer(actuel(), 2 * largeurEcran());
}

void CarouselNotifs::SetPositionsAfter() {
    tuerTweens(groupe1.get());
    tuerTweens(groupe2.get());
    montrer(actuel(), true);
    montrer(autre(), false);
    placer(actuel(), 0);
    placer(autre(), 2 * largeurEcran());
}

void CarouselNotifs::AnimationComplete() {
    // The order matters: SetPositionsAfter shows actuel() and hides the other, so it must run
    // before PrepareNext flips the roles. The promotion callback comes after PrepareNext, whose
    // ClearCallbacks would otherwise remove it, and by then NotifActuID names the card on screen.
    SetPositionsAfter();
    PrepareNext();
    if (ModelNotif* e = entree(NotifActuID); e && e->promo) {
        // A promotion turns the carousel at its end, not 15 s later.
        if (e->PromoIsActive())
            e->AddOnPromoComplete(Callback::bind<&CarouselNotifs::ForceNext>(this));
        else
            Timer = 999;
    }
}

void CarouselNotifs::ForceNext() { Timer = 999; }

void CarouselNotifs::UpdateNotif() {
    if (!isAwake) return;
    if (Notification* c = carte(groupe1.get())) c->UpdateDatas();
    if (Notification* c = carte(groupe2.get())) c->UpdateDatas();
}

void CarouselNotifs::ClearCallbacks() {
    for (int i : {NotifNextID, NotifActuID})
        if (ModelNotif* e = entree(i)) {
            e->RemoveAllChargementCallbacks();
            e->RemoveAllOnPromoComplete();
        }
}

void CarouselNotifs::OnDestroy() {
    tuerTweens(groupe1.get());
    tuerTweens(groupe2.get());
    isAwake = false;
    // The entries may hold callbacks bound to this object, so they are cleared before it goes.
    ClearCallbacks();
}

void CarouselNotifs::Construire(GameObject& carrousel) {
    using SceneBuilding::rect;
    using SceneBuilding::rgb;
    // This local hides the list-size helper of the same name. For a 600 x 120 carousel the picture
    // is 96 square, centred at -240, and the text is 464 wide, centred at 56: 12 units stay free
    // at each side and 16 between the two.
    const auto taille = RectTransform::of(carrousel).sizeDelta();
    auto carteVide = [&](const char* nom) {
        GameObject* g = rect(&carrousel, nom, taille, {});
        SceneBuilding::addImage(g, "panel/tooltip", rgb(255, 255, 255, 0.95f));
        GameObject* photo = rect(g, "Image", {taille.y - 24, taille.y - 24}, {-taille.x / 2 + taille.y / 2, 0});
        auto* img = SceneBuilding::addImage(photo, "ui/white", rgb(255, 255, 255));
        img->setPreserveAspect(true);
        img->setRaycastTarget(false);
        GameObject* zone = rect(g, "Texte", {taille.x - taille.y - 16, taille.y - 24}, {taille.y / 2 - 4, 0});
        auto* l = zone->addComponent<platform::ui::RichTextLabel>();
        l->setFontSize(26);
        l->setAutoSize(true);
        l->setFontSizeRange(14, 26);
        l->setColor(rgb(255, 255, 255));
        l->setAlignment(platform::TextAlign::Left);
        l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
        l->setMaterial("BubCyrilic_OutlineShadow");
        l->setRaycastTarget(false);
        auto* n = g->addComponent<Notification>();
        n->image = img;
        n->texte = l;
        return g;
    };
    GameObject* un = carteVide("groupe1");
    GameObject* deux = carteVide("groupe2");
    // Added last, so that it finds its two cards however it wakes.
    auto* c = carrousel.addComponent<CarouselNotifs>();
    c->groupe1 = un;
    c->groupe2 = deux;
}
