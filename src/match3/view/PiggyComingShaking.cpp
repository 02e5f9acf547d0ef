/*
 * Runs a bubble in a loop of timed attempts. SorsMonPiggy either shows the bubble or, when the
 * moment is wrong, tries again after a wait that depends on the obstacle. A shown bubble rises,
 * shakes under its rain and goes home, and retour sets the next attempt. IsPlaying marks a bubble
 * that is out, and GemShake carries the chosen face to the rain and to the tap.
 */
#include "match3/view/PiggyComingShaking.h"

#include <string>

#include "app/IronSourceIntegration.h"
#include "foundation/SetTimeout.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/ShowGems.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::tween::Ease;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }
void montre(platform::GameObject* o, bool v) {
    if (o) o->SetActive(v);
}
void montre(platform::ui::RichTextLabel* l, bool v) {
    if (l) l->gameObject().SetActive(v);
}
}  // namespace

void PiggyComingShaking::Start() {
    if (auto* t = TexteTirelire.get()) t->setText(texte(2255));
    if (auto* t = TexteValue.get()) t->setText(ModelPrincipal::FormatCurrency(ModelJoueur::Tirelire, true));
    if (auto* t = TexteGems.get()) t->setText(texte(2409));
    bulleEnBas();
    relance(DelaiAvantAfficherPremiereFois);
}

// Each timed step is bound to this component, so every one that may be pending is cancelled here.
void PiggyComingShaking::OnDestroy() {
    for (auto c : {Callback::bind<&PiggyComingShaking::SorsMonPiggy>(this),
                   Callback::bind<&PiggyComingShaking::etapeShake>(this), Callback::bind<&PiggyComingShaking::pluie>(this),
                   Callback::bind<&PiggyComingShaking::secousse>(this), Callback::bind<&PiggyComingShaking::retour>(this)})
        SetTimeout::Remove(c);
}

// Cancelling first keeps at most one attempt waiting, however many callers ask for one.
void PiggyComingShaking::relance(float secondes) {
    SetTimeout::Remove(Callback::bind<&PiggyComingShaking::SorsMonPiggy>(this));
    SetTimeout::Add(Callback::bind<&PiggyComingShaking::SorsMonPiggy>(this), secondes);
}

void PiggyComingShaking::bulleEnBas() {
    if (auto* r = InfoEntiere.get()) {
        r->setAnchoredPosition({r->anchoredPosition().x, ValueBasse});
        r->setLocalScale({0, 0, 1});
    }
}

void PiggyComingShaking::SorsMonPiggy() {
    // Without a bubble the loop stops here, since nothing is rescheduled.
    if (!InfoEntiere) return;
    if (!ControllerM3::_isActive) return relance(AttenteNiveau);
    // A busy board usually frees itself quickly, hence the short 1.5 s wait, against 8.5 s when
    // the level is not active.
    if (!BoardState::bCanAct || !ControllerM3::CanMove() || ControllerM3::AnimLancementEnCours || ShowGems::Shown)
        return relance(AttentePlateau);
    if (MenuDefilantVertical::bDeplie) return relance(DelaiEntreAnims);
    // No new attempt is needed while a bubble is out, because retour will schedule it.
    if (IsPlaying) return;
    // The threshold is strict: an amount of 10 waits another 10 s, while 11 shows the bubble.
    if (ModelJoueur::Tirelire > SeuilTirelire) return montrer();
    relance(AttenteTirelire);
}

// The face is chosen and the bubble put back low at zero scale before the tweens start, because an
// earlier showing may have been cut short midway. The shake steps are scheduled for the end of the
// 0.6 s rise.
void PiggyComingShaking::montrer() {
    IsPlaying = true;
    GestionAffichageVariable();
    bulleEnBas();
    auto* r = InfoEntiere.get();
    platform::tween::anchorPosY(*r, ValueHaute, Montee).setEase(Ease::OutBack);
    platform::tween::scale(*r, 1, Grossit);
    SetTimeout::Add(Callback::bind<&PiggyComingShaking::etapeShake>(this), Montee);
}

// SpamPasOffer alternates the faces while the offer wall is available: starting from false, the
// first showing is the gem offer, the next the piggy bank. Without the wall the piggy bank is
// shown each time and the flag returns to false, so gems come first once the wall is available.
void PiggyComingShaking::GestionAffichageVariable() {
    if (!IronSourceIntegration::IsOfferwallAvailable || SpamPasOffer) {
        SpamPasOffer = false;
        montre(versace.get(), false);
        montre(rosace.get(), true);
        montre(goCochonTirelire.get(), true);
        montre(goGemsOffres.get(), false);
        // The amount is written again because it may have changed since Start.
        if (auto* t = TexteValue.get()) t->setText(ModelPrincipal::FormatCurrency(ModelJoueur::Tirelire, true));
        montre(TexteTirelire.get(), true);
        montre(TexteValue.get(), true);
        montre(TexteGems.get(), false);
    } else {
        SpamPasOffer = true;
        montre(versace.get(), true);
        montre(rosace.get(), false);
        montre(TexteTirelire.get(), false);
        montre(TexteValue.get(), false);
        montre(TexteGems.get(), true);
        montre(goCochonTirelire.get(), false);
        montre(goGemsOffres.get(), true);
    }
    GemShake = SpamPasOffer;
}

// Counted from the end of the rise, the shake starts at 1.5 s, the rain at 1.65 s and the return
// at 3.3 s, just as the shake ends.
void PiggyComingShaking::etapeShake() {
    SetTimeout::Add(Callback::bind<&PiggyComingShaking::pluie>(this), DelaiAvantShake + AvantPluie);
    SetTimeout::Add(Callback::bind<&PiggyComingShaking::secousse>(this), DelaiAvantShake);
    SetTimeout::Add(Callback::bind<&PiggyComingShaking::retour>(this), DelaiAvantShake + DureeShake);
}

void PiggyComingShaking::pluie() {
    if (!MaPluie) return;
    auto* p = GemShake ? MaPluie.get() : MapluieRose.get();
    if (p && !p->isPlaying()) p->Play();
}

// The strength acts on x alone, and without randomness or fade-out the bubble swings sideways at
// full strength until the end.
void PiggyComingShaking::secousse() {
    auto* g = GroupeBulleetTirelire.get();
    if (!g) return;
    platform::tween::ShakeSettings s;
    s.strength = {20, 0, 0};
    s.vibrato = 12;
    s.randomness = 0;
    s.snapping = false;
    s.fadeOut = false;
    platform::tween::shakeAnchorPos(*g, DureeShake, s).setEase(Ease::Linear);
}

void PiggyComingShaking::retour() {
    if (auto* r = InfoEntiere.get()) {
        platform::tween::anchorPosY(*r, ValueBasse, Montee).setEase(Ease::InBack);
        platform::tween::scale(*r, 0, Grossit);
    }
    // Cleared as the descent begins; the 12.5 s wait easily outlasts the 0.6 s descent.
    IsPlaying = false;
    relance(DelaiEntreAnims);
}

void PiggyComingShaking::LateUpdate() {
    // The unfolded menu takes the bubble's place at once; the steps already
    // on their way still run, and the going-home one sets the next try.
    if (!IsPlaying || !MenuDefilantVertical::bDeplie) return;
    // Clearing the flag makes this cut happen once per showing.
    IsPlaying = false;
    if (auto* r = InfoEntiere.get()) {
        // The tweens must die before the scale is set, or they would go on overwriting the zero.
        // The height is left as it is, since montrer resets it.
        platform::tween::kill(r);
        r->setLocalScale({0, 0, 1});
    }
    if (auto* g = GroupeBulleetTirelire.get()) platform::tween::kill(g);
}

void PiggyComingShaking::OpenMonMenu() {
    if (!BoardState::bCanAct || !ControllerM3::CanMove() || MenuDefilantVertical::bDeplie) return;
    // Availability is checked again because it may have changed since the face was chosen; the tap
    // then falls through to the in-game menu.
    if (GemShake && IronSourceIntegration::IsOfferwallAvailable) {
        IronSourceIntegration::ShowOfferwall("DefaultOfferWall");
        return;
    }
    ControllerM3::DeplierMenuAchatVieNonConcluant();
    if (auto* r = InfoEntiere.get()) r->setLocalScale({0, 0, 1});
}
