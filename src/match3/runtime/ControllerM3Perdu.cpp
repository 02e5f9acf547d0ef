// The level controller's loss: the loss save, the out-of-moves offer with its
// moves purchase, the life lost and the way to the next level.
#include <string>

#include "app/DataPopUp_CoupsEpuises.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/ShellServices.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelScreenState.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/Templates.h"

using platform::Callback;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

void remplacer(std::string& s, const std::string& quoi, const std::string& par) {
    for (std::size_t p = s.find(quoi); p != std::string::npos; p = s.find(quoi, p + par.size()))
        s.replace(p, quoi.size(), par);
}
}  // namespace

void ControllerM3::_OutOfMove() {
    // A won board's moves turn into mushrooms and the next board clears _isWin
    // before it is in play: neither is a board out of moves.
    if (PauseOutOfMove || _isWin || entreDeuxPlateaux_ || ModelPartieMatch3::Move() > 0) return;
    if (JellyGestion::JellyFull()) return;
    PauseOutOfMove = true;
    EtatRecolteAvantOut = ModelChampisM3::actif;
    if (_mustShowLooseInit)
        AffichagePopUpPerdu(ModelPartieMatch3::niveau);
    else
        ActionsServeurM3::SauvePerduM3(platform::Delegate<int>::bindStatic<&ControllerM3::AffichagePopUpPerdu>());
}

void ControllerM3::AffichagePopUpPerdu(int newlevel) {
    NouveauNiveau = newlevel;
    CreerPopUpCoupsEpuises();
}

void ControllerM3::CreerPopUpCoupsEpuises() {
    const int d = JellyGestion::CombienDeCasesRestantesAColorier();
    std::string corps = texte(d == 1 ? 2017 : 2016);
    remplacer(corps, "{nb}", std::to_string(d));
    // The cells a purchase turns into specials are chosen once; the list the
    // prompt shows is made again from them each time it is built.
    if (CaseMatch3::DoIHaveChangingForAchat())
        CaseMatch3::SetMyList();
    else
        CaseMatch3::GetARandomPieceAndSetItAsSuperOrMega();
    auto r = std::make_shared<DataPopUp_CoupsEpuises>();
    r->titre = texte(1419);
    r->texte = corps;
    r->coupsAchat = ModelPartieMatch3::achat_coup_num;
    r->PrixGem = ModelPartieMatch3::achat_coup_prix;
    r->BonusSuper = ModelPartieMatch3::achat_coup_bonus_super;
    r->BonusMega = ModelPartieMatch3::achat_coup_bonus_mega;
    r->ActionBouton = Callback::bindStatic<&ControllerM3::AchatCoupsSupplementaire>();
    r->onClose = Callback::bindStatic<&ControllerM3::AppelPopUpCollecteInactive>();
    if (!PopUpTemplates::Has(KindOfPopup::Plus_De_Coups)) {
        // Without the offer the loss goes on, as if it had been declined.
        Logger::Log("[ControllerM3] no out-of-moves offer, the loss goes on next frame");
        SetTimeout::Add(r->onClose, 0);
        return;
    }
    PopUpsManager::InstancierPopUp(r);
}

void ControllerM3::AchatCoupsSupplementaire() {
    if (ModelJoueur::NbGems < ModelPartieMatch3::achat_coup_prix) {
        PasAssezDeGems(Callback::bindStatic<&ControllerM3::CreerPopUpCoupsEpuises>());
        return;
    }
    ActionsServeurM3::CancelAutoSaveM3();
    DoingAchat = true;
    ActionsServeurM3::AchatCoupsM3(platform::Delegate<bool>::bindStatic<&ControllerM3::ReactualiseMaPartieApresAchatCoups>());
}

void ControllerM3::ReactualiseMaPartieApresAchatCoups(bool AchatOk) {
    PauseOutOfMove = false;
    DoingAchat = false;
    if (AchatOk) {
        ActionsServeurM3::CancelAutoSaveM3();
        _mustShowLooseInit = false;
        // The glass goes idle, its moves hidden, until the bought moves' message reaches it.
        LevelScreenState::NoLevels = true;
        LevelScreenState::DontShowTexte = true;
        LevelLinks::HideMsg = true;
        SetTimeout::Add(Callback::bindStatic<&ControllerM3::creeFxRachat>(), 0.75f);
        CaseMatch3::ChangeAllMyWanna();
        ModelPartieMatch3::Valide_infos_old();
        SaveCoupsAchats();
    } else {
        // The offer comes back; the flow is not started again (no second loss save).
        PauseOutOfMove = true;
        PasAssezDeGems(Callback::bindStatic<&ControllerM3::CreerPopUpCoupsEpuises>());
    }
    UpdateMyView(true);
}

void ControllerM3::creeFxRachat() { CreeFxNbCoups(true); }

void ControllerM3::PasAssezDeGems(Callback after) {
    CanPlayButon = true;
    ShellServices::Get().ShowPasAssezGems(after, true);
}

void ControllerM3::AppelPopUpCollecteInactive() {
    if (!EtatRecolteAvantOut || !PopUpTemplates::Has(KindOfPopup::CollecteInactive)) {
        LevelHud::Get().HideGems();
        Onaperdu();
        return;
    }
    std::string t = texte(1443);
    remplacer(t, "{heure}", std::to_string(ModelObjectifM3::attente / 3600));
    AffichePopUpCollecteInactive(texte(1442), t, texte(1444), texte(1468), texte(1447),
                                 Callback::bindStatic<&ControllerM3::reouvrirPopUpPerdu>(),
                                 Callback::bindStatic<&ControllerM3::Onaperdu>());
}

void ControllerM3::Onaperdu() {
    // The offer declined twice (a reopened one, a dropped one) loses one life;
    // a decline while moves are being bought, or after they were, loses none
    // (a refused purchase brings the offer back).
    if (perteEnCours_ || DoingAchat || !PauseOutOfMove) return;
    perteEnCours_ = true;
    ModelPartieMatch3::Apply_infos_new();
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::InstancierPerteVie>(), 0.5f);
}

void ControllerM3::InstancierPerteVie() {
    if (auto* p = Plateaux.get()) p->_Hide();
    platform::Engine* e = platform::Engine::currentOrNull();
    platform::GameObject* racine = e ? e->find("Canvas/Match3_portrait") : nullptr;
    if (racine && e->templates().has("stCoeurPerdu")) {
        // The life-lost effect calls ValidePerdu when its message has gone.
        e->templates().instantiate("stCoeurPerdu", racine);
        return;
    }
    Logger::Log("[ControllerM3] no life-lost effect, the loss is validated next frame");
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::ValidePerdu>(), 0);
}

void ControllerM3::launchApresPerte() { LaunchNewScene(NouveauNiveau); }

void ControllerM3::ValidePerdu() {
    if (_mustShowLooseInit) ModelPartieMatch3::Apply_infos_new();
    ReinitPiecesSpeciales = true;
    ActionsServeurM3::ValidePerduM3();
    ActionsServeurM3::CancelAutoSaveM3();
    LevelHud::Get().CheckColourBonus();
    ReinitElementsBetweenLevels();
    LevelHud::Get().ShowGoBackTo(NouveauNiveau);
    LooseTransition = true;
    SetTimeout::Add(Callback::bindStatic<&ControllerM3::launchApresPerte>(), 2.35f);
}
