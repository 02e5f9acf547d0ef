/*
 * Plays the 25 % bonus: a copy of the gauge pops up, fills by a quarter, then flies to the target
 * and hands its fill to the HUD gauge. Start prepares the object and queues the steps at fixed
 * times; GotoBonusTarget queues the landing, the hiding of the copy and the destruction. The steps
 * share the child references found in Start, and most tolerate a missing one so that the sequence
 * still reaches its end.
 */
#include "match3/view/Bonus25Jauge.h"

#include "app/MusicManager.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/view/CheminScene.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleSystem.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
std::string remplacer(std::string s, const std::string& quoi, const std::string& par) {
    // The search resumes after the inserted text, so a replacement that contains the searched
    // string is not replaced again.
    for (std::size_t i = s.find(quoi); i != std::string::npos; i = s.find(quoi, i + par.size()))
        s.replace(i, quoi.size(), par);
    return s;
}
constexpr const char* kRouge = "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_Bonus25_Red\">";
}  // namespace

std::string Bonus25Jauge::TexteBonus() {
    // The space after 25 is part of the value: "{perc}%" becomes "25 %". A missing text gives an
    // empty label.
    return remplacer(remplacer(ModelTexte::GetTexte(ModelTexte::MATCH3_BONUS_REMPLISSAGE).value_or(""), "{perc}", "25 "), "<br>", "\n");
}

void Bonus25Jauge::Start() {
    platform::Engine& e = gameObject().engine();
    if (GameObject* t = gameObject().findChild("Bonus25%")) {
        // Kept apart from the label because Step1 moves the text out of this object, and OnDestroy
        // must still find it.
        texte_ = t;
        Mytxt = t->getComponent<platform::ui::RichTextLabel>();
    }
    if (auto* l = Mytxt.get()) l->setText(TexteBonus());
    if (GameObject* g = gameObject().findChild("Jauge FX")) {
        JaugeGroupe = &RectTransform::of(*g);
        if (GameObject* f = g->findChild("Jauge Jelly")) JaugeFill = f->getComponent<platform::ui::Image>();
        if (GameObject* r = g->findChild("rosace")) Rosace = &RectTransform::of(*r);
    }
    Match3SFX::PlayFX(SonsMatch3::TransitionMonde);
    // Done before the scale and position are set, since both are relative to the parent. If the
    // layer is not found, the object stays where it was made.
    if (GameObject* p = CheminScene::Trouver(e, Parent)) gameObject().setParent(p, false);
    if (auto* p = ControllerM3::Plateaux.get()) p->_Hide();
    // _Hide makes this call itself only for a rectangle that was shown before; calling it here
    // covers the other cases.
    ControllerM3::DestructionBonus();
    RectTransform& r = RectTransform::of(gameObject());
    if (auto* g = gameObject().getComponent<platform::ui::CanvasGroup>()) g->setAlpha(0);
    r.setLocalScale({0, 0, 1});
    r.setAnchoredPosition({0, 120});
    const int mult = ModelPartieMatch3::bonus_multiplicateur;
    // The music is started only when the multiplier differs from the bonus already active, and
    // only for 2 or 3.
    if (ControllerM3::ActualBonus != mult) {
        if (mult == 2) MusicManager::PlayMusicOnce(MusicManager::MUSIC_BONUS_X2, {});
        if (mult == 3) MusicManager::PlayMusicOnce(MusicManager::MUSIC_BONUS_X3, {});
    }
    // The pop ends at 0.15 + 0.32 = 0.47 s, which leaves about half a second to read the text
    // before the gauge fills. The flight starts 0.1 s after the text changes colour.
    SetTimeout::Add(Callback::bind<&Bonus25Jauge::Apparition>(this), 0.15f);
    SetTimeout::Add(Callback::bind<&Bonus25Jauge::Step1>(this), 0.95f);
    SetTimeout::Add(Callback::bind<&Bonus25Jauge::ChangerCouleurTexte>(this), 1.45f);
    SetTimeout::Add(Callback::bind<&Bonus25Jauge::GotoBonusTarget>(this), 1.55f);
}

void Bonus25Jauge::OnDestroy() {
    _destroyed = true;
    // The text left under the effects layer goes with the effect.
    if (GameObject* t = texte_.get(); t && t->parent() != &gameObject()) t->engine().destroy(t);
}

void Bonus25Jauge::Apparition() {
    // Without the gauge group the object is not popped up, but the later timers still run, so the
    // level goes on and the object is destroyed.
    if (_destroyed || !JaugeGroupe) return;
    RectTransform& r = RectTransform::of(gameObject());
    if (auto* g = gameObject().getComponent<platform::ui::CanvasGroup>()) platform::tween::fade(*g, 1, 0.22f);
    platform::tween::scale(r, 1, 0.32f).setEase(platform::tween::Ease::OutBack, 1.15f);
    platform::tween::anchorPosY(r, -30, 0.32f).setEase(platform::tween::Ease::OutBack, 1.15f);
    // Starts the copy at the current fill value; Step1 adds its quarter to that, for example 0.40
    // to 0.65.
    if (auto* f = JaugeFill.get()) f->setFillAmount(Match3ViewElements::ValueAmountFillActual);
    ExtensionsMethods::NullifyZ(r);
}

void Bonus25Jauge::Step1() {
    if (_destroyed || !Mytxt || !JaugeGroupe) return;
    if (auto* f = JaugeFill.get())
        platform::tween::fillAmount(*f, f->fillAmount() + 0.25f, SpeedRemplissage)
            .setEase(platform::tween::Ease::OutBack, 1.45f);
    GameObject* t = texte_.get();
    // The text leaves the gauge before the flight, so the shrink and travel of GotoBonusTarget do
    // not carry it along while it fades.
    if (GameObject* p = CheminScene::Trouver(gameObject().engine(), Parent); t && p) t->setParent(p, true);
    platform::tween::fade(*Mytxt.get(), 0, 0.32f).setDelay(DelaiAvantDisparitionTexteJauge);
}

void Bonus25Jauge::ChangerCouleurTexte() {
    if (auto* l = Mytxt.get()) l->setText(kRouge + TexteBonus());
}

void Bonus25Jauge::GotoBonusTarget() {
    RectTransform& r = RectTransform::of(gameObject());
    platform::tween::scaleY(r, ValueScaleYFinale, 0.15f);
    platform::tween::scaleX(r, ValueScaleXFinale, 0.15f);
    if (auto* ro = Rosace.get()) platform::tween::scale(*ro, 0, 0.15f);
    platform::Engine& e = gameObject().engine();
    GameObject* cible = CheminScene::Trouver(e, Target);
    GameObject* parent = gameObject().parent();
    if (cible && parent) {
        // The tween moves the anchored position, so the target's place is first converted into the
        // parent's coordinates.
        const auto p = ExtensionsMethods::GetPosInOtherParent(*cible, *parent, 1, 1, 1, 1);
        platform::tween::anchorPos(r, {p.x, p.y}, SpeedTrajet)
            .setDelay(0.1f)
            .onComplete(Callback::bind<&Bonus25Jauge::JoueMesParticules>(this));
    } else {
        // With no target or parent there is no flight, but the landing step still comes at the
        // same moment, the 0.1 s delay plus SpeedTrajet.
        SetTimeout::Add(Callback::bind<&Bonus25Jauge::JoueMesParticules>(this), SpeedTrajet + 0.1f);
    }
    // The level flow goes on before the flight lands; it outlives the effect.
    Match3SceneLifetime::Add<&Match3SceneLifetime::ApresBonusRemplissage>(0.28f);
    // Hides the copy 0.02 s before the landing at SpeedTrajet + 0.1.
    SetTimeout::Add(Callback::bind<&Bonus25Jauge::masquerCopie>(this), SpeedTrajet + 0.08f);
    // Falls 1.55 + 0.95 = 2.5 s after Start. SpeedTrajet must stay below 0.85, or the object would
    // be destroyed before the landing step runs.
    SetTimeout::Add(Callback::bind<&Bonus25Jauge::Completed>(this), 0.95f);
}

void Bonus25Jauge::masquerCopie() {
    // Only the gauge group is scaled away; the object must live on, because JoueMesParticules is
    // still to come and reads the fill of the copy.
    if (auto* g = JaugeGroupe.get()) g->setLocalScale({0, 0, 1});
}

void Bonus25Jauge::JoueMesParticules() {
    platform::Engine& e = gameObject().engine();
    if (GameObject* cible = CheminScene::Trouver(e, Target))
        for (std::size_t i = 0; i < cible->childCount(); ++i)
            if (auto* ps = cible->child(i)->getComponent<platform::ui::ParticleSystem>(); ps && !ps->isPlaying())
                ps->Play();
    GameObject* hud = CheminScene::Trouver(e, JaugeUI);
    auto* jauge = hud ? hud->getComponent<platform::ui::Image>() : nullptr;
    if (jauge) {
        // A tween still running on the HUD gauge would overwrite the fill set next, so it is
        // stopped first.
        platform::tween::kill(jauge);
        if (auto* f = JaugeFill.get()) jauge->setFillAmount(f->fillAmount());
    }
}

// Destroying the object leads to OnDestroy, which also removes the text that Step1 moved away.
void Bonus25Jauge::Completed() { gameObject().engine().destroy(&gameObject()); }
