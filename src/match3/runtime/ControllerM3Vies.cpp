// The level controller's lives and harvest prompts: the buy-a-life prompt
// with its three answers, the inactive-harvest question when a level with an
// active harvest is given up, and the harvest reactivation.
#include <algorithm>
#include <memory>
#include <string>

#include "app/DataPopUpCollecteInactive.h"
#include "app/DataPopUpReactive.h"
#include "app/DataPopUp_AchatVie.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelMenu.h"
#include "match3/runtime/LevelScreenState.h"
#include "match3/runtime/LevelSocial.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/Templates.h"

using platform::Callback;
using platform::GameObject;

namespace {
// An id that has no text gives an empty string, so a prompt opens with a blank field instead of
// failing.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

// Lifts the pause before the prompt opens; AchatdeVie sets it again if the player chooses to pay.
// The waiting time is turned into text here once, so the string handed over does not count down by
// itself.
void ControllerM3::_ShowNoMoreLife(bool frombutton) {
    StopPause();
    const int prochain = ModelViesM3::prochain;
    // Only the title depends on the lives left: at 0 or below it is text 1433, from 1 upwards text
    // 4.
    PopUpAchatVie(texte(ModelViesM3::Dispo() <= 0 ? 1433 : 4), texte(1434), texte(1438), ModelViesM3::cout,
                  Texte::ToCoCTime(ModelPrincipal::GetTempsRestantTo(prochain), 2),
                  Callback::bindStatic<&ControllerM3::GratuitFB>(), Callback::bindStatic<&ControllerM3::AchatdeVie>(),
                  Callback::bindStatic<&ControllerM3::WaitForLife>(), frombutton);
}

void ControllerM3::PopUpAchatVie(const std::string& titre, const std::string& texte, const std::string& free,
                                 int PrixGem, const std::string& TimeBeforeVie, Callback FreeAction, Callback PayByGem,
                                 Callback Wait, bool frombutton) {
    // The record is shared with PopUpsManager, and the three callbacks are moved into it, so the
    // parameters must not be used after these lines.
    auto r = std::make_shared<DataPopUp_AchatVie>();
    r->titre = titre;
    r->texte = texte;
    r->free = free;
    r->PrixGem = PrixGem;
    r->TimeBeforeVie = TimeBeforeVie;
    r->FreeAction = std::move(FreeAction);
    r->PayByGem = std::move(PayByGem);
    r->Wait = std::move(Wait);
    // The origin of the call changes nothing here but the sound: the plain button sound when a
    // button opened the prompt, the lives sound otherwise.
    r->son = frombutton ? SFXManager::SonsSFX::BoutonSTD : SFXManager::SonsSFX::PopupPlusDeVie;
    PopUpsManager::InstancierPopUp(r);
}

void ControllerM3::GratuitFB() {
    // Friends are asked for lives through the app requests.
    LevelSocial::DemanderDesVies();
}

void ControllerM3::AchatdeVie() {
    _Pause();
    CanPlayButon = false;
    // The price is tested locally first, so a purchase that cannot be paid sends no request. The
    // test is strict: with a cost of 10, 9 gems stop here and 10 go on. The answer to the request
    // still decides, since AchatCompleted also handles a refusal.
    if (ModelJoueur::NbGems < ModelViesM3::cout) {
        PasAssezDeGems(Callback::bindStatic<&ControllerM3::showNoMoreLifeApres>());
        return;
    }
    ActionsServeurM3::AchatVieM3(platform::Delegate<bool>::bindStatic<&ControllerM3::AchatCompleted>());
}

// Receives the answer to the request made by AchatdeVie and unlocks the play button whatever the
// result. A refusal takes the same way as a lack of gems and returns before StopPause, so the
// pause is lifted here only for a completed purchase.
void ControllerM3::AchatCompleted(bool AchatOk) {
    CanPlayButon = true;
    if (!AchatOk) {
        PasAssezDeGems(Callback::bindStatic<&ControllerM3::showNoMoreLifeApres>());
        return;
    }
    StopPause();
    platform::Engine* e = platform::Engine::currentOrNull();
    // Without an engine the root stays null, and the test on it below then keeps e from being
    // dereferenced.
    platform::GameObject* racine = e ? e->find("Canvas/Match3_portrait") : nullptr;
    if (racine && e->templates().has("stCoeurGagne")) {
        // The life-gained effect asks for the new board when its heart has landed.
        e->templates().instantiate("stCoeurGagne", racine);
    } else {
        Logger::Log("[ControllerM3] no life-gained effect, the new board is asked next frame");
        // With no effect to ask for the new board, the request has to be scheduled from here, or
        // the bought life would lead to no new game.
        SetTimeout::Add(Callback::bindStatic<&ControllerM3::DoPlayForAchatVie>(), 0);
    }
    UpdateMyView(true);
}

void ControllerM3::DoPlayForAchatVie() {
    // _doPlay is overloaded, so the cast picks the version without arguments; the binding needs
    // one definite function.
    ActionsServeurM3::CreerM3(Callback::bindStatic<static_cast<void (*)()>(&ControllerM3::_doPlay)>());
}

void ControllerM3::InstanciationPlusXCoeurs(int Quantite) {
    // Cleared before the effect is looked up, so a missing root or template drops the animation
    // instead of leaving it pending.
    GainVieTODO = false;
    platform::Engine* e = platform::Engine::currentOrNull();
    platform::GameObject* racine = e ? e->find("Canvas/Match3_portrait") : nullptr;
    if (!racine || !e->templates().has("stGainVieX")) {
        Logger::Log("[ControllerM3] no lives-gained effect for", std::min(Quantite, 3));
        return;
    }
    GameObject* fx = e->templates().instantiate("stGainVieX", racine);
    LevelHud::Get().SetHeartCount(*fx, Quantite);
}

void ControllerM3::DeplierMenuAchatVieNonConcluant() {
    LevelMenu::Get().Manage();
}

// ---------------------------------------------------------------- the harvest

namespace {
// The two harvest questions carry the same texts and answers.
template <class D>
void ouvrirQuestion(const std::string& titre, const std::string& texte, const std::string& texte2,
                    const std::string& txtno, const std::string& txtoui, Callback oui, Callback non) {
    // D must offer these same field names and be accepted by InstancierPopUp; a field renamed in
    // one of the two records breaks the build here.
    auto r = std::make_shared<D>();
    r->titre = titre;
    r->texte = texte;
    r->texte2 = texte2;
    r->txtno = txtno;
    r->txtoui = txtoui;
    r->ActionOui = std::move(oui);
    r->ActionNon = std::move(non);
    PopUpsManager::InstancierPopUp(r);
}
}  // namespace

void ControllerM3::AffichePopUpCollecteInactive(const std::string& titre, const std::string& texte,
                                                const std::string& texte2, const std::string& txtno,
                                                const std::string& txtoui, Callback oui, Callback Non) {
    ouvrirQuestion<DataPopUpCollecteInactive>(titre, texte, texte2, txtno, txtoui, std::move(oui), std::move(Non));
}

// The yes label is the bare price, so a cost of 5 shows as "5". The no answer carries an empty
// callback: declining triggers no controller step.
void ControllerM3::AppelPopUpReactiveCollecte() {
    AffichePopUpReactiveRecolte(texte(1442), texte(1479), texte(1482), texte(1468),
                                std::to_string(ModelChampisM3::cout),
                                Callback::bindStatic<&ControllerM3::ReactiverObjectif>(), {});
}

void ControllerM3::AffichePopUpReactiveRecolte(const std::string& titre, const std::string& texte,
                                               const std::string& texte2, const std::string& txtno,
                                               const std::string& txtoui, Callback oui, Callback Non) {
    ouvrirQuestion<DataPopUpReactive>(titre, texte, texte2, txtno, txtoui, std::move(oui), std::move(Non));
}

void ControllerM3::ReactivationObjectifRequete() {
    if (ModelJoueur::NbGems < ModelChampisM3::cout) {
        // Unlike the life purchase, no follow-up is passed, so the reactivation question is not
        // brought back from here.
        PasAssezDeGems({});
        return;
    }
    ActionsServeurM3::ReactivationObjectifM3(platform::Delegate<bool>::bindStatic<&ControllerM3::ReactivationComplete>());
}

void ControllerM3::ReactivationComplete(bool Done) {
    if (Done)
        SFXManager::PlayFX(SFXManager::SonsSFX::AchatReactivationOK);
    else
        PasAssezDeGems({});
    // Scheduled for both results, so the texts and the colour bonus are refreshed 0.95 s later
    // even after a refusal.
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::CallBackReactiver>(), 0.95f);
}

void ControllerM3::CallBackReactiver() {
    // The texts are only flagged for an update, while the colour bonus is checked at once.
    LevelScreenState::HaveToUpdateTexts = true;
    LevelHud::Get().CheckColourBonus();
}
