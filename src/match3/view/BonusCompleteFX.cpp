/*
 * Runs a chain of steps, each arming the next, that turns a badge into the mode's name and lands
 * it on the HUD. With the default delays Start leads to BecomeChampi at 1.55 s, ChangementEnChampi
 * at 2.45 s, GoToDestination at 3.20 s, CompleteMovement at 3.87 s and DestroyMe at 4.49 s. The
 * multiplier is read from ModelPartieMatch3 again at later steps, so the texts agree only if it
 * stays the same throughout. UITexts::Affprct is set by Start and cleared by CompleteMovement.
 */
#include "match3/view/BonusCompleteFX.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/Match3SceneLifetime.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/view/UITexts.h"
#include "match3/view/CheminScene.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "ui/Tourne.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
// Only the opening tag is returned, so the text appended after it takes this font and material.
std::string balise(const char* materiau) {
    return std::string("<font=\"BubCyrilic SDF\" material=\"") + materiau + "\">";
}
// Adds the group when the object lacks one, so a part built without it can still be faded.
platform::ui::CanvasGroup* groupe(GameObject* o) {
    return o ? o->getOrAddComponent<platform::ui::CanvasGroup>() : nullptr;
}
// A missing object or particle system is passed over, and one already playing isn't restarted.
void jouer(platform::Engine& e, const std::string& chemin) {
    GameObject* o = CheminScene::Trouver(e, chemin);
    auto* ps = o ? o->getComponent<platform::ui::ParticleSystem>() : nullptr;
    if (ps && !ps->isPlaying()) ps->Play();
}
}  // namespace

void BonusCompleteFX::Start() {
    UITexts::Affprct = true;
    UITexts::UpdateJaugePourcif();
    RectTransform& r = RectTransform::of(gameObject());
    const float y = r.anchoredPosition().y;
    // The badge drops 150 units and rests 30 below its template height: with y = 0 it goes from
    // 120 to -30.
    r.setAnchoredPosition({35, y + 120});
    platform::tween::anchorPosY(r, y - 30, 0.35f).setEase(platform::tween::Ease::OutBack, 1.15f);
    const int mult = ModelPartieMatch3::bonus_multiplicateur;
    if (mult == 3 && Rosace)
        if (auto* t = Rosace->gameObject().getComponent<Tourne>()) t->vitesse = -55;
    if (auto* g = groupe(&gameObject())) {
        g->setAlpha(0);
        platform::tween::fade(*g, 1, 0.23f);
    }
    r.setLocalScale({0, 0, 1});
    platform::tween::scale(r, 1, 0.35f).setEase(platform::tween::Ease::OutBack);
    if (auto* ro = Rosace.get()) ro->setLocalScale({1.75f, 1.75f, 1});
    // A multiplier other than 3 gets the double mode's text, and the BONUS label then keeps its
    // template text.
    if (mult == 3) {
        if (auto* b = Bonustxt.get()) b->setText(balise("BubCyrilic_ButonsBonus_DoubleEtTriple") + "BONUS");
        TexteVoulu = balise("BubCyrilic_ButonsBonus_DoubleEtTriple") + ModelTexte::GetTexte(ModelTexte::MATCH3_MODE_TRIPLE).value_or("");
    } else {
        TexteVoulu = balise("BubCyrilic_ButonsBonus_Blanc") + ModelTexte::GetTexte(ModelTexte::MATCH3_MODE_DOUBLE).value_or("");
    }
    if (auto* c = ChampiBonustxt.get()) c->setText(TexteVoulu);
    // Kept at scale zero until BecomeChampi shows it.
    if (auto* c = ChampiBonus.get()) c->transformOrNull()->setLocalScale({0, 0, 1});
    SetTimeout::Add(Callback::bind<&BonusCompleteFX::BecomeChampi>(this), TempsAvantChanger + 0.8f);
}

void BonusCompleteFX::BecomeChampi() {
    if (auto* g = groupe(BonusTournant.get())) platform::tween::fade(*g, 0, 0.2f);
    if (GameObject* c = ChampiBonus.get()) {
        auto* t = c->transformOrNull();
        // Starts oversized and shrinks to TailleDoubleEtChampis; the shrinking waits 0.15 s while
        // the fade-in begins at once.
        t->setLocalScale({8, 8, 1});
        if (auto* g = groupe(c)) {
            g->setAlpha(0);
            platform::tween::fade(*g, 1, 0.42f);
        }
        platform::tween::scale(*t, TailleDoubleEtChampis, 0.35f).setEase(platform::tween::Ease::OutBack).setDelay(0.15f);
    }
    SetTimeout::Add(Callback::bind<&BonusCompleteFX::ChangementEnChampi>(this), TempsAvantChanger + 0.15f);
}

// The shake lasts from 0.55 to 1.62 s after this call while GoToDestination comes at 0.75 s, so
// the parts are still shaking during the flight.
void BonusCompleteFX::ChangementEnChampi() {
    const platform::tween::ShakeSettings s{ValueStrength, static_cast<int>(valueVibrato), valueRandomness, false, false};
    // The casts give the list a single pointer type; parts that aren't set come out null and are
    // skipped.
    for (platform::ui::Transform* t : {static_cast<platform::ui::Transform*>(ChampiImage.get()),
                                       static_cast<platform::ui::Transform*>(ChampiImage2Leretour.get()),
                                       ChampiBonustxt ? ChampiBonustxt->gameObject().transformOrNull() : nullptr})
        if (t) platform::tween::shakeRotation(*t, 1.07f, s).setDelay(0.55f);
    SetTimeout::Add(Callback::bind<&BonusCompleteFX::GoToDestination>(this), TempsAvantBouger);
}

void BonusCompleteFX::GoToDestination() {
    if (GameObject* b = BroParticle.get()) b->SetActive(true);
    if (GameObject* c = ChampiBonus.get()) platform::tween::scale(*c->transformOrNull(), 0.5f, 0.25f);
    if (auto* ro = Rosace.get()) platform::tween::scale(*ro, 0, 0.25f);
    const int mode = ModelPartieMatch3::bonus_multiplicateur == 3 ? ModelTexte::MATCH3_MODE_TRIPLE
                                                                  : ModelTexte::MATCH3_MODE_DOUBLE;
    if (auto* c = ChampiBonustxt.get())
        c->setText(balise("BubCyrilic_Bonus25_Red") + ModelTexte::GetTexte(mode).value_or(""));
    platform::Engine& e = gameObject().engine();
    GameObject* dest = CheminScene::Trouver(e, Destination);
    GameObject* parent = CheminScene::Trouver(e, Parent);
    RectTransform& r = RectTransform::of(gameObject());
    if (dest && parent) {
        // The place is converted into Parent's space while anchorPos works in that of the effect's
        // own parent, so the flight counts on the effect hanging under Parent.
        const auto p = ExtensionsMethods::GetPosInOtherParent(*dest, *parent, 0.5f, 0.5f, 0.5f, 0.5f);
        platform::tween::anchorPos(r, {p.x, p.y}, TempsMouvement)
            .setEase(EaseComete, overshootEase)
            .setDelay(0.17f)
            .onComplete(Callback::bind<&BonusCompleteFX::CompleteMovement>(this));
    } else {
        // Same total delay as the tween, so the last steps still run when an object isn't found.
        SetTimeout::Add(Callback::bind<&BonusCompleteFX::CompleteMovement>(this), TempsMouvement + 0.17f);
    }
    // The level flow goes on before the badge lands; it outlives the effect.
    Match3SceneLifetime::Add<&Match3SceneLifetime::BonusComplete_Completed>(0.18f);
}

void BonusCompleteFX::CompleteMovement() {
    if (GameObject* c = ChampiBonus.get()) platform::tween::scale(*c->transformOrNull(), 0, 0.12f);
    Match3SFX::PlayFX(SonsMatch3::BonusMult);
    Match3ViewElements::CanUpdateBonus = true;
    Match3ViewElements::CheckBonusCouleurValide();
    UITexts::UpdateMode();
    platform::Engine& e = gameObject().engine();
    jouer(e, ParticleBonus);
    jouer(e, ParticleBonus2);
    UITexts::Affprct = false;
    UITexts::UpdateJaugePourcif();
    // At a multiplier of 3 the gauge keeps its fill; at 2 or less it empties over 0.42 s.
    if (ModelPartieMatch3::bonus_multiplicateur <= 2)
        if (GameObject* j = CheminScene::Trouver(e, JaugeUI))
            if (auto* img = j->getComponent<platform::ui::Image>())
                platform::tween::fillAmount(*img, 0, 0.42f).setEase(platform::tween::Ease::InOutExpo);
    if (auto* g = groupe(ChampiBonus.get())) platform::tween::fade(*g, 0, 0.22f);
    // 0.62 s lets the 0.42 s gauge tween and the 0.22 s fade finish first.
    SetTimeout::Add(Callback::bind<&BonusCompleteFX::DestroyMe>(this), 0.62f);
}

void BonusCompleteFX::DestroyMe() {
    if (destroyed) return;
    destroyed = true;
    gameObject().engine().destroy(&gameObject());
}
