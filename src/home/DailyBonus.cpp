/*
 * Drives a chest through rest, hover and opening, and runs the caller's action once per showing.
 * Show stores the action and grows the object from zero; Hide shrinks it and then deactivates it.
 * Clic starts the opening and a timer, and the action runs from that timer, not from the
 * animation. isOpen blocks hover changes and second clicks until the next Show, and shown_ tells
 * whether the last request was to show or to hide. Garnir builds the animator states and particle
 * spots that the rest plays.
 */
#include "home/DailyBonus.h"

#include "foundation/SetTimeout.h"
#include "home/HomeView.h"
#include "match3/view/ChampiFX.h"
#include "net/ModelTexte.h"
#include "platform/ArtSprites.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "ui/SceneBuilding.h"

namespace tw = platform::tween;
using platform::Callback;
using platform::GameObject;
using platform::ui::AnimationClip;
using platform::ui::Animator;
using platform::ui::Transform;
using Ease = platform::tween::Ease;

void DailyBonus::Awake() {
    isOver = false;
    isOpen = false;
    if (!anim) anim = gameObject().getComponent<Animator>();
    if (anim) anim->Play(ETAT_REPOS);
    Transform::of(gameObject()).setLocalScale({0, 0, 1});
    UpdateText();
}

void DailyBonus::Show(Callback onClick) {
    _onClick = std::move(onClick);
    shown_ = true;
    isOver = false;
    isOpen = false;
    gameObject().SetActive(true);
    if (anim) anim->Play(ETAT_REPOS);
    auto& t = Transform::of(gameObject());
    // A Hide still shrinking would fight the new tween, so it is stopped first.
    tw::kill(&t);
    t.setLocalScale({0, 0, 1});
    tw::scale(t, platform::ui::Vec3{0.55f, 0.6f, 1}, 0.25f);
    UpdateText();
}

// shown_ falls before the shrink starts, so a click during those 0.25 s is refused. An object
// already inactive gets no tween.
void DailyBonus::Hide() {
    shown_ = false;
    auto& t = Transform::of(gameObject());
    tw::kill(&t);
    if (!gameObject().activeSelf()) return;
    tw::scale(t, 0, 0.25f).onComplete(Callback::bind<&DailyBonus::deactiver>(this));
}

void DailyBonus::deactiver() {
    // Checked again at the end of the shrink, so a chest shown in the meantime is not switched
    // off.
    if (!shown_) gameObject().SetActive(false);
}

void DailyBonus::UpdateText() {
    if (texte) texte->setText(ModelTexte::GetTexte(ModelTexte::DAILY_BONUS).value_or(""));
}

void DailyBonus::OnPointerEnter(platform::ui::PointerEventData&) {
    // Once open, entering or leaving is ignored; otherwise the hover or rest state would cut the
    // opening animation short.
    if (isOver || isOpen) return;
    isOver = true;
    if (anim) anim->Play(ETAT_SURVOL);
}

void DailyBonus::OnPointerExit(platform::ui::PointerEventData&) {
    if (!isOver || isOpen) return;
    isOver = false;
    if (anim) anim->Play(ETAT_REPOS);
}

void DailyBonus::OnPointerClick(platform::ui::PointerEventData&) { Clic(); }

void DailyBonus::Clic() {
    // One opening per showing: a tap on an open chest would claim again.
    if (isOpen || !shown_) return;
    isOpen = true;
    if (anim) anim->Play(ETAT_OUVERTURE, 0);
    HomeView::HideMessage();
    // The 0.4 s match the SplashParticules event in the opening clip, so the action runs with the
    // second burst, before the 0.7 s clip ends. Hide leaves this timer running; OnDestroy removes
    // it.
    SetTimeout::Add(Callback::bind<&DailyBonus::lancerClic>(this), DELAI_CLIC);
}

void DailyBonus::lancerClic() {
    if (_onClick) _onClick();
}

void DailyBonus::SplashParticules() {
    if (champiFX) champiFX->JoueMonFXNow();
    if (champiFX2) champiFX2->JoueMonFXNow();
}

void DailyBonus::SplashOverture() {
    if (champiFXOuverture2) champiFXOuverture2->JoueMonFXNow();
    if (champiFXOuverture3) champiFXOuverture3->JoueMonFXNow();
}

// Both the timer and the shrink tween can hold callbacks bound to this object.
void DailyBonus::OnDestroy() {
    SetTimeout::Remove(Callback::bind<&DailyBonus::lancerClic>(this));
    tw::kill(&Transform::of(gameObject()));
}

namespace {
// Builds a spot that emits nothing continuously: the rate is 0 and the n stars leave in a single
// burst at time 0. The ChampiFX returned is what the Splash methods play.
ChampiFX* spot(GameObject& coffre, const char* nom, platform::ui::Vec2 pos, platform::ui::Color couleur, int n) {
    GameObject* o = SceneBuilding::rect(&coffre, nom, {40, 40}, pos);
    auto* ps = o->addComponent<platform::ui::ParticleSystem>();
    ps->sprite = platform::ArtSprites::get("fx/star");
    ps->main.duration = 0.6f;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {180, 420};
    ps->main.startSize = {18, 36};
    ps->main.startColorA = couleur;
    ps->main.startColorB = {1, 1, 1, 1};
    ps->main.gravity = {0, -500};
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0, platform::ui::MinMax{static_cast<float>(n)}});
    ps->shape.shape = platform::ui::ParticleSystem::Shape::Cone;
    ps->shape.angle = 40;
    ps->setRaycastTarget(false);
    return o->addComponent<ChampiFX>();
}
}  // namespace

void DailyBonus::Garnir(GameObject& coffre) {
    auto* bonus = coffre.getComponent<DailyBonus>();
    auto* a = coffre.getOrAddComponent<Animator>();
    // The clips scale the child "Coffre", while Show and Hide scale the chest object itself, so
    // the two multiply instead of overwriting each other: the opening ends at 1.1 x 0.55 = 0.605
    // in width. The first and last keys are equal here and in the hover clip, so the loops repeat
    // without a jump.
    a->addState({ETAT_REPOS,
                 AnimationClip(1.6f).scale("Coffre", {{0, {1, 1}}, {0.8f, {1.04f, 0.97f}, Ease::InOutQuad},
                                                      {1.6f, {1, 1}, Ease::InOutQuad}}),
                 true, "", 1});
    a->addState({ETAT_SURVOL,
                 AnimationClip(0.8f)
                     .scale("Coffre", {{0, {1.08f, 1.08f}}, {0.4f, {1.14f, 1.1f}, Ease::InOutQuad},
                                       {0.8f, {1.08f, 1.08f}, Ease::InOutQuad}})
                     .rotation("Coffre", {{0, -3}, {0.4f, 3, Ease::InOutQuad}, {0.8f, -3, Ease::InOutQuad}}),
                 true, "", 1});
    AnimationClip ouverture(0.7f);
    ouverture.scale("Coffre", {{0, {1, 1}}, {0.12f, {1.2f, 0.8f}, Ease::OutQuad}, {0.3f, {0.9f, 1.25f}, Ease::OutQuad},
                               {0.7f, {1.1f, 1.1f}, Ease::OutBack}})
        .rotation("Coffre", {{0, 0}, {0.06f, -8}, {0.12f, 8}, {0.18f, -6}, {0.24f, 0}});
    // Without a DailyBonus the chest still gets its three states, but no events and no particle
    // spots. The events have to be added before the clip is moved into its state.
    if (bonus) {
        ouverture.event(0.25f, "SplashOverture", Callback::bind<&DailyBonus::SplashOverture>(bonus));
        ouverture.event(0.4f, "SplashParticules", Callback::bind<&DailyBonus::SplashParticules>(bonus));
    }
    a->addState({ETAT_OUVERTURE, std::move(ouverture), false, "", 1});
    a->defaultState = ETAT_REPOS;
    if (!bonus) return;
    bonus->anim = a;
    bonus->champiFXOuverture2 = spot(coffre, "FXOuverture2", {-30, 20}, {1, 0.85f, 0.3f, 1}, 14);
    bonus->champiFXOuverture3 = spot(coffre, "FXOuverture3", {30, 20}, {1, 0.6f, 0.2f, 1}, 14);
    bonus->champiFX = spot(coffre, "FX", {0, 40}, {1, 1, 1, 1}, 20);
    bonus->champiFX2 = spot(coffre, "FX2", {0, 0}, {0.9f, 0.3f, 0.3f, 1}, 16);
}
