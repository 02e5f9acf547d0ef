/*
 * Runs the cup effect as a chain of delayed steps, each tween or timer handing over to the next.
 * Start pops and shakes the picture and sets a timer for GoToDestination, which launches the
 * flight; the flight's end calls DestinationAtteinteStar, which shows the star and the HUD glow,
 * decides how the win goes on through CallAfter, and leaves the template 3.5 s before destroying
 * it. Steps that must survive that destruction are handed to Match3SceneLifetime or to static
 * callbacks instead of being bound to this component.
 */
#include "match3/view/FXCoupeEtCoeur.h"
#include "match3/view/Match3ViewElements.h"

#include "app/EtatConcours.h"
#include "app/KindOfPopup.h"
#include "app/PopUpTemplates.h"
#include "app/ViewManager.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "match3/view/CheminScene.h"
#include "match3/view/Match3SFX.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
// Does nothing for a null object or one without a transform, so optional template parts can be
// passed unchecked. Depth scale stays 1.
void echelle(GameObject* o, float v) {
    if (auto* t = o ? o->transformOrNull() : nullptr) t->setLocalScale({v, v, 1});
}
}  // namespace

// Two scales multiply here when Daddy is set: the root grows from 0 to 1 while the picture inside
// it stays at ScaleCoupeInitial, so the cup pops up to twice its size. GoToDestination later
// shrinks only the picture.
void FXCoupeEtCoeur::Start() {
    if (auto* p = ControllerM3::Plateaux.get()) p->_Hide();
    if (!DontDoAnything) Match3SFX::PlayFX(SonsMatch3::TransitionMonde);
    echelle(ParticleGlow.get(), 0);
    GameObject* racine = Daddy.get() ? Daddy.get() : &gameObject();
    RectTransform& d = RectTransform::of(*racine);
    d.setLocalScale({0, 0, 1});
    platform::tween::scale(d, 1, 0.35f).setEase(platform::tween::Ease::OutBack);
    if (GameObject* g = ParticleGlow.get()) platform::tween::scale(*g->transformOrNull(), 1.2f, 0.41f).setDelay(0.52f);
    // ValueStrength is zero by default, so the shake shows only when the template gives it a
    // strength.
    const platform::tween::ShakeSettings s{ValueStrength, static_cast<int>(valueVibrato), valueRandomness, false, false};
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::shakeRotation(r, 0.47f, s).setDelay(0.48f);
    if (auto* t = TextChild.get()) platform::tween::shakeRotation(*t->gameObject().transformOrNull(), 0.47f, s).setDelay(0.48f);
    r.setLocalScale({ScaleCoupeInitial, ScaleCoupeInitial, 1});
    // This offset of 100 on the root is taken off the target again in GoToDestination; change both
    // together.
    d.setAnchoredPosition(DontDoAnything ? platform::ui::Vec2{0, 0} : platform::ui::Vec2{100, 0});
    const int coupes = EtatConcours::CoupesGagne;
    // The label stays empty when no cup was won or when DontDoAnything is set.
    if (auto* t = TextChild.get()) t->setText(coupes >= 1 && !DontDoAnything ? "+ " + std::to_string(coupes) : "");
    r.setAnchoredPosition({0, 0});
    // The wait of 1.05 s lets the opening finish: the shakes end at 0.48 + 0.47 = 0.95 s and the
    // glow's growth at 0.52 + 0.41 = 0.93 s.
    SetTimeout::Add(Callback::bind<&FXCoupeEtCoeur::GoToDestination>(this), TempsAvantBouger);
}

void FXCoupeEtCoeur::GoToDestination() {
    if (GameObject* b = BroParticle.get()) {
        b->SetActive(true);
        echelle(b, 1);
        b->transformOrNull()->setLocalPosition({0, 0, 0});
    }
    platform::Engine& e = gameObject().engine();
    GameObject* dest = CheminScene::Trouver(e, Destination);
    GameObject* parent = CheminScene::Trouver(e, Parent);
    // Stays at zero when the target or Parent is not found, so the flight still runs and its
    // completion still leads to the win.
    platform::ui::Vec2 p{};
    if (dest && parent) p = ExtensionsMethods::GetPosInOtherParent(*dest, *parent, 0.5f, 0.5f, 0.5f, 0.5f);
    // The target is measured in Parent's space but the picture moves inside the root, which Start
    // shifted by 100: a target at x = 300 becomes 200 here.
    if (!DontDoAnything) p.x -= 100;
    auto* image = gameObject().getComponent<platform::ui::Image>();
    if (image && CoupeFire) image->setSprite(CoupeFire);
    // The cups reach the HUD just before the picture lands; the step outlives the effect.
    Match3SceneLifetime::Add<&Match3SceneLifetime::IncrementeCoupes>(TempsPourAllerDestination - 0.25f);
    if (GameObject* g = MyBroGlow.get()) platform::tween::scale(*g->transformOrNull(), 0, 0.25f);
    if (GameObject* g = ParticleGlow.get()) platform::tween::scale(*g->transformOrNull(), 1.8f, 0.65f);
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::anchorPos(r, p, TempsPourAllerDestination)
        .setEase(EaseComete, overshootEase)
        .onComplete(Callback::bind<&FXCoupeEtCoeur::DestinationAtteinteStar>(this));
    // With the default timings the shrink ends at 0.18 + 0.65 = 0.83 s, just after the landing at
    // 0.75 s, so the picture is still visible when the star bursts and vanishes right afterwards.
    platform::tween::scale(r, 1, DureeScale)
        .setDelay(DelaiAvantdeScale)
        .onComplete(Callback::bind<&FXCoupeEtCoeur::DisapearCoupeAndTexte>(this));
    if (auto* t = TextChild.get()) platform::tween::scale(*t->gameObject().transformOrNull(), 0, 0.45f).setDelay(0.25f);
    // The trail leaves 0.25 s after the picture and takes as long, so it arrives 0.25 s behind it.
    if (GameObject* b = BroParticle.get())
        platform::tween::localMove(*b->transformOrNull(), {p.x, p.y, 0}, TempsPourAllerDestination).setDelay(0.25f);
}

void FXCoupeEtCoeur::DisapearCoupeAndTexte() { platform::tween::scale(RectTransform::of(gameObject()), 0, 0.025f); }

// The star is a child of the root and is destroyed with it, so the 3.5 s delay is also the longest
// the burst can last. Without Daddy no star is made.
void FXCoupeEtCoeur::DestinationAtteinteStar() {
    SetTimeout::Add(Callback::bind<&FXCoupeEtCoeur::DestroyMe>(this), 3.5f);
    GestionLueur();
    if (GameObject* g = ParticleGlow.get()) platform::tween::scale(*g->transformOrNull(), 0, 0.25f);
    platform::Engine& e = gameObject().engine();
    if (GameObject* racine = Daddy.get(); racine && e.templates().has(Star)) {
        GameObject* s = e.templates().instantiate(Star, racine);
        const auto a = RectTransform::of(gameObject()).anchoredPosition();
        s->transformOrNull()->setLocalPosition({a.x - 5, a.y - 5, 0});
    }
    CallAfter();
    // The menu button, where the cups landed, flashes.
    Match3ViewElements::LanceAnimOverlayBouton();
}

// The glow belongs to the HUD and may be inactive, hence the lookup by path and the activation.
// Without an Image it is still scaled, but not faded.
void FXCoupeEtCoeur::GestionLueur() {
    GameObject* o = CheminScene::Trouver(gameObject().engine(), LueurCoupe);
    if (!o) return;
    o->SetActive(true);
    auto* img = o->getComponent<platform::ui::Image>();
    echelle(o, 0.75f);
    platform::tween::scale(*o->transformOrNull(), ValueScaleLueurFinale, LueurScaleDuration)
        .setEase(platform::tween::Ease::Linear);
    if (!img) return;
    img->setEnabled(true);
    img->setAlpha(1);
    // The glow stays opaque through its fade and goes out at its end; the
    // step is bound to the glow, which outlives the effect.
    platform::tween::fade(*img, 1, LueurFadeDuration)
        .setDelay(DelaiAvantDispaLueur)
        .setEase(platform::tween::Ease::Linear)
        .onComplete(Callback::lambda(img, [img] { img->setAlpha(0); }));
}

// Static, because the player may close the pop-up long after this effect has been destroyed.
void FXCoupeEtCoeur::ApresPopupRanking() { Match3SceneLifetime::Add<&Match3SceneLifetime::Win>(0.5f); }

// Takes one route to the win: the pop-up's close, or a direct call to ControllerM3::Win. With
// GotoNewtLevel false it does neither. DontDoAnything is not consulted here, so it does not hold
// back the win.
void FXCoupeEtCoeur::CallAfter() {
    const auto reste = ModelPrincipal::GetTempsRestantTo(EtatConcours::Fin());
    if (!GotoNewtLevel) return;
    const int popup = ModelPartieMatch3::popupRanking;
    // Only values 1 and 2 have a text to show, and the contest must have more than 120 left; at
    // exactly 120 the win goes on directly.
    if ((popup == 1 || popup == 2) && reste > 120) {
        if (PopUpTemplates::Has(KindOfPopup::Dialogue)) {
            ViewManager::AffichePopupSTD_NO_BTN(ModelTexte::GetTexte(ModelTexte::MATCH3_POPUP_RANKING_TITRE).value_or(""),
                                                ModelTexte::GetTexte(popup == 1 ? ModelTexte::MATCH3_POPUP_RANKING_TEXTE_1
                                                                                   : ModelTexte::MATCH3_POPUP_RANKING_TEXTE_2).value_or(""), false,
                                                Callback::bindStatic<&FXCoupeEtCoeur::ApresPopupRanking>(), false,
                                                ViewManager::Son::PopupSTD);
            return;
        }
        // A ranking pop-up that cannot open must not hold the won level.
        Logger::Log("[FXCoupeEtCoeur] no dialog to show the ranking, the win goes on");
    }
    ControllerM3::Win();
}

void FXCoupeEtCoeur::DestroyMe() {
    GameObject* racine = Daddy.get() ? Daddy.get() : &gameObject();
    racine->engine().destroy(racine);
}
