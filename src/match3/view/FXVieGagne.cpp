/*
 * Pauses the game, shows the heart and brings it to the lives counter, then resumes play. Start
 * arms the pop, the shake and the flight together from summed delays, so one of them skipping its
 * work does not hold up the next. The flight's end, or a missing piece of the scene, leads to
 * DetruireCeMessage, which lifts the pause, restarts the level or offers the play button according
 * to the lives left, and removes the heart. The arrive_ flag lets that landing happen once.
 */
#include "match3/view/FXVieGagne.h"

#include "match3/view/Match3ViewElements.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "match3/view/Match3SFX.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/view/UITexts.h"
#include "match3/view/CheminScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
// Does nothing when the object or its particle system is missing, and leaves a burst that is
// already playing to finish instead of restarting it.
void jouer(platform::Engine& e, const std::string& chemin) {
    GameObject* o = CheminScene::Trouver(e, chemin);
    auto* ps = o ? o->getComponent<platform::ui::ParticleSystem>() : nullptr;
    if (ps && !ps->isPlaying()) ps->Play();
}
}  // namespace

void FXVieGagne::Start() {
    ControllerM3::_Pause();
    if (auto* p = ControllerM3::Plateaux.get()) p->_Hide();
    UITexts::NulifyVie = true;
    platform::Engine& e = gameObject().engine();
    // The button is shrunk to nothing here; the landing grows it back when two lives or more are
    // left.
    if (GameObject* b = CheminScene::Trouver(e, ButtonPlay)) platform::tween::scale(*b->transformOrNull(), 0, 0.25f);
    if (GameObject* p = CheminScene::Trouver(e, Parent)) gameObject().setParent(p, false);
    RectTransform& r = RectTransform::of(gameObject());
    // Starts at nine times its size and, with a CanvasGroup, fully transparent; ApparitionCoeur
    // brings both to 1.
    ExtensionsMethods::SetScale_Anchored_AndNullify(r, TailleAuPop, 0, 100);
    if (auto* g = gameObject().getComponent<platform::ui::CanvasGroup>()) g->setAlpha(0);
    ControllerM3::Deplier_Menu_Pour_GainCoeur();
    SetTimeout::Add(Callback::bind<&FXVieGagne::ApparitionCoeur>(this), DelaiInitial);
    // Each delay is counted from Start: the pop at 0.6 s, the shake at 0.6 + 0.45 + 0.65 = 1.7 s,
    // the flight 0.5 s later at 2.2 s. A change to one duration moves the steps after it.
    SetTimeout::Add(Callback::bind<&FXVieGagne::FaisMoiVibrer>(this), DelaiLecture + TempsApparitionScale + DelaiInitial);
    SetTimeout::Add(Callback::bind<&FXVieGagne::GotoDestination>(this),
                    DelaiLecture + TempsApparitionScale + DelaiInitial + TempsVibration);
    Match3SFX::PlayFX(SonsMatch3::VieGagne);
}

void FXVieGagne::ApparitionCoeur() {
    auto* g = gameObject().getComponent<platform::ui::CanvasGroup>();
    // Without a CanvasGroup neither tween runs, but the shake and the flight are already armed and
    // still follow.
    if (!g) return;
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::scale(r, 1, TempsApparitionScale).setEase(platform::tween::Ease::OutBack, overshootEase);
    platform::tween::fade(*g, 1, TempsApparitionSAlpha).setEase(EaseAlpha, overshootEaseAlpha);
}

void FXVieGagne::FaisMoiVibrer() {
    // The vibrato is a float field cut down to a whole number: 6.9 would count as 6.
    const platform::tween::ShakeSettings s{ValueStrength, static_cast<int>(valueVibrato), valueRandomness, false, false};
    platform::tween::shakeRotation(RectTransform::of(gameObject()), TempsVibration, s);
}

void FXVieGagne::GotoDestination() {
    platform::Engine& e = gameObject().engine();
    GameObject* cible = CheminScene::Trouver(e, Target);
    GameObject* parent = gameObject().parent();
    if (!cible || !parent || !ChildParticules || !Rosace) {
        // Without its flight the heart still arrives, so the level never waits on it.
        DetruireCeMessage();
        return;
    }
    // The flight tweens an anchored position, so the target's centre is first converted into the
    // space of the heart's own parent.
    const auto p = ExtensionsMethods::GetPosInOtherParent(*cible, *parent, 0.5f, 0.5f, 0.5f, 0.5f);
    SetTimeout::Add(Callback::bind<&FXVieGagne::montrerMagik>(this), 0.25f);
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::scale(r, ScaleAvantTrajet, TempsPourSeScaleAvantTrajet);
    // The flight starts at 85 % of the first shrink, 0.3 * 0.85 = 0.255 s, so the two blend
    // without a stop. The heart lands at 0.255 + 0.45 = 0.705 s, and the sprite changes at 0.25 s,
    // just before it leaves.
    const float d = TempsPourSeScaleAvantTrajet * 0.85f;
    platform::tween::scale(r, ScaleFinTrajet, TempsTrajet).setDelay(d);
    platform::tween::anchorPos(r, p, TempsTrajet)
        .setDelay(d)
        .onComplete(Callback::bind<&FXVieGagne::DetruireCeMessage>(this));
    ChildParticules->SetActive(true);
    platform::tween::scale(*Rosace.get(), 0, 0.3f);
}

void FXVieGagne::montrerMagik() {
    if (auto* img = gameObject().getComponent<platform::ui::Image>(); img && SpriteMagik) img->setSprite(SpriteMagik);
}

void FXVieGagne::PlayFX() {
    platform::Engine& e = gameObject().engine();
    jouer(e, Lueur);
    jouer(e, ParticulesImpact);
}

void FXVieGagne::DetruireCeMessage() {
    // A second call must change nothing: it could start the level again and arm another
    // destruction.
    if (arrive_) return;
    arrive_ = true;
    UITexts::HaveToUpdate = true;
    platform::Engine& e = gameObject().engine();
    GameObject* bouton = CheminScene::Trouver(e, ButtonPlay);
    if (!bouton) {
        // The level must not stay paused behind a heart that cannot land.
        ControllerM3::StopPause();
        if (ModelViesM3::Dispo() == 1) ControllerM3::DoPlayForAchatVie();
        SetTimeout::Add(Callback::bind<&FXVieGagne::detruire>(this), 0.35f);
        return;
    }
    PlayFX();
    // Hides the heart at once, while the object itself stays 0.35 s more until its destruction.
    RectTransform::of(gameObject()).setLocalScale({0, 0, 1});
    if (ModelViesM3::Dispo() == 1) {
        // Handed to the scene and not bound to the heart, which is destroyed after 0.35 s, well
        // before these 0.8 s are up.
        Match3SceneLifetime::Add<&Match3SceneLifetime::ReplierMenu>(0.8f);
        ControllerM3::DoPlayForAchatVie();
    }
    SetTimeout::Add(Callback::bind<&FXVieGagne::detruire>(this), 0.35f);
    if (ModelViesM3::Dispo() >= 2) {
        // The Play tap that led here put the level's panel away: bring it back
        // with its Play button, or the player has nothing left to tap.
        if (!bouton->activeInHierarchy() && ControllerM3::MyElements) ControllerM3::MyElements->ActivateLevelTexts();
        // Grows from the zero scale set in Start, once the landing has had 0.45 s to be seen.
        platform::tween::scale(*bouton->transformOrNull(), 1.3f, 0.25f).setDelay(0.45f);
    }
    ControllerM3::StopPause();
}

void FXVieGagne::detruire() { gameObject().engine().destroy(&gameObject()); }
