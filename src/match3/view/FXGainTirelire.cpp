/*
 * Runs the reward as a chain of short steps in which each step arms the next, through a timer or
 * the end of a tween. Start resolves the scene places and fills MyRect, which the moving steps
 * dereference untested, so it has to come first. The amount label pulses on a side loop that lives
 * as long as _reading is true. The last step takes down the overlay, asks for the pop-up or
 * continues the flow without it, and destroys the coin in both cases.
 */
#include "match3/view/FXGainTirelire.h"

#include <memory>
#include <string>

#include "app/DataPopUp_Tirelire.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
namespace tw = platform::tween;

namespace {
// A text id with no entry gives an empty string, so the label goes blank and the sequence carries
// on.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

// With no parent the object stays under its current one and its z is left alone, so a place
// missing from the scene does not stop the sequence.
void rattacher(GameObject& o, GameObject* parent) {
    if (!parent) return;
    o.setParent(parent, true);  // kept where it is seen
    ExtensionsMethods::NullifyZ(RectTransform::of(o));
}
}  // namespace

void FXGainTirelire::Start() {
    if (auto* p = ControllerM3::Plateaux.get()) p->_Hide();
    ControllerM3::EnvoiesLaCagnotte = false;
    if (GameObject* o = Match3ViewElements::OverlayTirelire.get()) o->SetActive(true);
    // The coin drives its own scale from here: the effects' common entrance would fight it.
    tw::kill(&RectTransform::of(gameObject()));
    // Follows the kill, because the starting scale it sets would be overwritten by an entrance
    // tween still running.
    InitialisationEtAttribution();
    SetTimeout::Add(Callback::bind<&FXGainTirelire::Step1_Instantiation_Et_Movement>(this), DelaiAvantDeBouger);
}

void FXGainTirelire::InitialisationEtAttribution() {
    platform::Engine& e = gameObject().engine();
    ParentInstanciation = e.find(CheminInstanciation);
    ParentDestination1 = e.find(CheminDestination1);
    ParentCochonFin = e.find(CheminCochonFin);
    RosaceTirelire = e.find(CheminRosace);
    // The rosette is left out of this test: the steps that use it check it themselves and do
    // without it.
    if (!ParentInstanciation || !ParentDestination1 || !ParentCochonFin)
        Logger::Log("[FXGainTirelire] a piggy-bank place is missing from the screen, the coin stays where it is");
    MyRect = &RectTransform::of(gameObject());
    // Stays empty when there is no text group; the later steps test this reference and skip the
    // group.
    if (GameObject* s = Step2and3.get()) Step2and3Rect = &RectTransform::of(*s);
    if (auto* t = ObjectifAtteint.get()) t->setText(texte(ModelTexte::MATCH3_ENCAISSE_COCHON_TITRE));
    if (auto* t = VousGGdeLargent.get()) t->setText(texte(ModelTexte::MATCH3_ENCAISSE_COCHON_TEXTE));
    // The amount just won; the objective already names the next reward.
    if (auto* t = Cagnotte.get()) t->setText("+ " + ControllerM3::ActualReward);
    // Replaced only after the label has read it: in the other order the label would show the next
    // reward as the amount just won.
    ControllerM3::ActualReward = ModelPrincipal::FormatCurrency(ModelObjectifM3::reward, true);
    rattacher(gameObject(), ParentInstanciation.get());
    // Set after the change of parent, since an anchored position is relative to the parent and the
    // move itself keeps the coin where it was seen.
    MyRect->setAnchoredPosition(PositionTirelireInitiale);
    ExtensionsMethods::SetScale(*MyRect, ScaleFinalTirelireJaune);
    if (GameObject* c = Match3ViewElements::Cochonanimated.get()) c->SetActive(false);
    if (auto* r = Step2and3Rect.get()) {
        // Flattened as well as hidden, so that Step2 can switch the group on and grow it from
        // nothing.
        ExtensionsMethods::SetScale(*r, 0);
        r->gameObject().SetActive(false);
    }
}

void FXGainTirelire::Step1_Instantiation_Et_Movement() {
    Match3ViewElements::JoueLesParticulesPourLaTirelire();
    rattacher(gameObject(), ParentDestination1.get());
    RectTransform& r = *MyRect;
    // The sideways move takes half the time of the climb (0.175 s against 0.35 s), which bends the
    // path instead of drawing a straight line.
    tw::anchorPosX(r, 0, TempsPourAllerAuCentre * 0.5f);
    tw::anchorPosY(r, 0, TempsPourAllerAuCentre);
    // Lasts as long as the vertical move, so its end also marks the arrival and can open the
    // texts.
    tw::scale(r, 1, TempsPourAllerAuCentre)
        .onComplete(Callback::bind<&FXGainTirelire::Step2_Texte_et_Rosace_Appear>(this));
}

void FXGainTirelire::Step2_Texte_et_Rosace_Appear() {
    if (auto* r = Step2and3Rect.get()) {
        r->gameObject().SetActive(true);
        tw::scale(*r, 1, TempsPourFairePopLeTexteEtMaRosace);
    }
    // Must be true before the call below, which returns at once otherwise and would never start
    // the pulse.
    _reading = true;
    _scaleCagnotte(true);
    SetTimeout::Add(Callback::bind<&FXGainTirelire::Step3_Texte_Rosace_Disap_Menu_Deplie>(this),
                    TempsDeLectureAuCentre);
}

// One beat of the pulse: sets the scale at once, stores the opposite size for the next beat and
// re-arms itself, giving 1.02, 0.98, 1.02 and so on every 0.1 s. It ends by itself when _reading
// falls or the label is gone.
void FXGainTirelire::_scaleCagnotte(bool plusGrand) {
    auto* t = Cagnotte.get();
    if (!_reading || !t) return;
    ExtensionsMethods::SetScale(t->rectTransform(), plusGrand ? _scaleup : _scaledown);
    pulseGrand_ = !plusGrand;
    SetTimeout::Add(Callback::bind<&FXGainTirelire::pulsation>(this), _speedScaling);
}

void FXGainTirelire::pulsation() { _scaleCagnotte(pulseGrand_); }

void FXGainTirelire::Step3_Texte_Rosace_Disap_Menu_Deplie() {
    // Stops the pulse before the label's own growth starts; a beat still pending finds the flag
    // down and leaves the scale to the tween.
    _reading = false;
    const float d = TempsPourFaireDisparaitreMaRosaceEtMonTexte;
    // The menu unfolds after the same delay with or without the text group, as the timer stands in
    // for the tween's end.
    if (auto* r = Step2and3Rect.get())
        tw::scale(*r, 0, d).onComplete(Callback::bind<&FXGainTirelire::deplierMenu>(this));
    else
        SetTimeout::Add(Callback::bind<&FXGainTirelire::deplierMenu>(this), d);
    if (auto* c = Cochon.get()) tw::scale(*c, 0, d);
    if (auto* t = Cagnotte.get()) {
        RectTransform& r = t->rectTransform();
        tw::scale(r, 1.5f, d);
        tw::anchorPosY(r, r.anchoredPosition().y + 95, d);
    }
    // Counted from the start of this step, not from the end of the tweens above. They take 0.2 s,
    // which leaves 0.15 s of rest; a longer disappearance time would overlap the label's next
    // scale tween in Step4.
    SetTimeout::Add(Callback::bind<&FXGainTirelire::Step4_Goto_PinkPig_Then_Disapear>(this), 0.35f);
}

void FXGainTirelire::deplierMenu() { ControllerM3::Deplier_Menu_Pour_Action_Rapide(0, false, false); }

void FXGainTirelire::Step4_Goto_PinkPig_Then_Disapear() {
    rattacher(gameObject(), ParentCochonFin.get());
    RectTransform& r = *MyRect;
    const float vol = TempsPourAllerAuCochonRose;
    // The landing burst fires at 0.45 s, while the shrink below runs from 0.3 s to 0.5 s, so the
    // coin touches the piggy bank just before it vanishes.
    tw::anchorPos(r, PositionTirelireFinaleSurCochonRose, vol)
        .onComplete(Callback::bind<&FXGainTirelire::impact>(this));
    tw::scale(r, ScaleFinalTirelireRose, vol);
    if (auto* t = Cagnotte.get()) tw::scale(t->rectTransform(), 1.25f, vol * 0.8f);
    if (GameObject* ro = RosaceTirelire.get()) {
        RectTransform& rr = RectTransform::of(*ro);
        // Sized while the landing is still to come, so the rosette shows at full size as soon as
        // it is switched on. It then shrinks from 0.65 s to 0.75 s, down to 0.2 and not to zero;
        // the pop-up step hides it.
        ExtensionsMethods::SetScale(rr, 1.54f);
        SetTimeout::Add(Callback::bind<&FXGainTirelire::rosaceActive>(this), vol);
        tw::scale(rr, 0.2f, 0.1f).setDelay(vol + DelaiAvantDeReplierMenu);
    }
    // Starts while the growth still runs and sets the scale from then on.
    tw::scale(r, 0, TempsPourDisparaitreSurLeCochon)
        .setDelay(DelaiAvantDeDisparaitreSurLeCochon)
        .onComplete(Callback::bind<&FXGainTirelire::apresDisparition>(this));
    // Same window as the coin's shrink, 0.3 s to 0.5 s, so the amount and the coin go together.
    if (auto* t = Cagnotte.get()) tw::fade(*t, 0, 0.2f).setDelay(0.3f);
}

void FXGainTirelire::impact() { Match3ViewElements::JoueLesParticulesPourLaTirelireImpact(); }
void FXGainTirelire::rosaceActive() {
    if (GameObject* ro = RosaceTirelire.get()) ro->SetActive(true);
}

void FXGainTirelire::apresDisparition() {
    SetTimeout::Add(Callback::bind<&FXGainTirelire::Step5_Instancie_Pop_Up_Then_Repli_Menu>(this),
                    DelaiAvantDeReplierMenu);
}

void FXGainTirelire::Step5_Instancie_Pop_Up_Then_Repli_Menu() {
    ControllerM3::Replier_Menu_Pour_Action_Rapide();
    // With the default delays this ends the count: 0.15 + 0.35 + 1 + 0.35 + 0.5 + 0.2 + 0.75 =
    // 3.30 s after Start.
    SetTimeout::Add(Callback::bind<&FXGainTirelire::InstancieMonPopUpTirelire>(this), DelaiAvantDeLancerNotrePopUp);
}

void FXGainTirelire::InstancieMonPopUpTirelire() {
    if (GameObject* o = Match3ViewElements::OverlayTirelire.get()) o->SetActive(false);
    // The rosette belongs to the HUD: its hiding is bound to no effect, as the coin goes now.
    if (RosaceTirelire) {
        // The lambda holds its own copy of the reference, because the member goes with the coin,
        // which is handed to destroy before the 0.2 s have passed.
        platform::Ref<GameObject> rosace = RosaceTirelire;
        SetTimeout::Add(Callback::lambda(rosace.get(), [rosace] {
                            if (GameObject* ro = rosace.get()) ro->SetActive(false);
                        }),
                        0.2f);
    }
    // The placeholder becomes the objective's count: with champi at 12, {objectif} reads 12.
    const std::string corps = Texte::Replace(texte(ModelTexte::NIVEAU_TIRELIRE_TEXTE), {"{objectif}"},
                                             {std::to_string(ModelObjectifM3::champi)});
    AfficheMonPopUpTirelire(texte(ModelTexte::NIVEAU_TIRELIRE_TITRE), corps,
                            ModelPrincipal::FormatCurrency(ModelObjectifM3::reward, true),
                            texte(ModelTexte::NIVEAU_TIRELIRE_CONTINUER));
}

void FXGainTirelire::AfficheMonPopUpTirelire(const std::string& titre, const std::string& texteRamasser,
                                            const std::string& ProchaineCagnotte, const std::string& texteDansBouton) {
    auto d = std::make_shared<DataPopUp_Tirelire>();
    d->titre = titre;
    d->texte = texteRamasser;
    d->NextCagnotte = ProchaineCagnotte;
    d->Continue = texteDansBouton;
    // Both the manager and a template for this ID are needed; if either is absent the other branch
    // keeps the level moving.
    if (PopUpsManager::Instance && PopUpTemplates::Has(d->ID)) {
        PopUpsManager::InstancierPopUp(d);
    } else {
        // The pop-up would have carried the level on: the flow goes on without it.
        Logger::Log("[FXGainTirelire] no piggy-bank pop-up, the level goes on");
        // Bound to a static function and not to the coin, so the call does not depend on the
        // object destroyed just below.
        SetTimeout::Add(Callback::bindStatic<&ControllerM3::SuiteGainTirelireSansPopUp>(), 0);
    }
    gameObject().engine().destroy(&gameObject());
}
