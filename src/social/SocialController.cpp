/*
 * Runs the social hub from static state: a view pointer guarded by a life token, and a few flags
 * that say which spin or pop-up is under way. Init hands over the view and Start begins a polling
 * loop that refreshes the counters and offers the friends' token pop-ups. A spin travels from the
 * click through the server's reply, the reels and a chain of gain animations before the buttons
 * wake again. Server callbacks carry no data, so each step reads its result from the models.
 */
#include "social/SocialController.h"

#include "app/AnimeGainBonus.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Social_EnvoiJeton.h"
#include "net/PHP_Social_Init.h"
#include "net/PHP_Social_LanceSpin.h"
#include "net/PHP_Social_RecevoirJeton.h"
#include "net/RetourServeur.h"
#include "social/DataPopup_AideSocial.h"
#include "social/DataPopup_DemandesJetons.h"
#include "social/DataPopup_JetonsRecus.h"
#include "social/FacebookController.h"
#include "social/ModelGainSpin.h"
#include "social/ModelSocial.h"

using platform::Callback;

namespace {
constexpr int TEXTE_TITRE_PLUS_DE_JETONS = ModelTexte::SOCIAL_PLUS_DE_JETONS_TITRE;
constexpr int TEXTE_PLUS_DE_JETONS = ModelTexte::SOCIAL_PLUS_DE_JETONS_TEXTE;
constexpr int TEXTE_DEMANDER_JETONS = ModelTexte::SOCIAL_DEMANDER_JETONS;

// An id without a text gives an empty string, so a pop-up can still be built from it.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

// Also forgets an earlier refusal, so _popupDemandeDismissed lasts only until the next Init or
// Start.
void SocialController::RazDrapeaux() {
    _firstPopupDemande = true;
    _hasPopupDemande = false;
    _popupDemandeDismissed = false;
    _hasPopupReception = false;
    _isSpinning = false;
}

// Only records the view; no poll runs until Start. The token is held weakly, so this class never
// keeps the screen alive.
void SocialController::Init(SocialVue* vue, std::weak_ptr<const void> vivant) {
    RazDrapeaux();
    vue_ = vue;
    vivant_ = std::move(vivant);
}

// Read the view through here rather than from vue_, which may still hold the address of a
// destroyed screen. Once the token has expired, or before any Init, the answer is null and callers
// must test it.
SocialVue* SocialController::Vue() { return vivant_.expired() ? nullptr : vue_; }

// Enters the loop at MajComplete rather than Maj: the data already in the model shows at once, and
// the first request leaves DELAI_MAJ later.
void SocialController::Start() {
    RazDrapeaux();
    MajComplete();
}

void SocialController::Maj() {
    auto r = std::make_shared<PHP_Social_Init>();
    r->callback_empty = Callback::bindStatic<&SocialController::MajComplete>();
    ControllerExternalData::SendAction(std::move(r), false);
}

// The only place that arms the next poll, so the delay counts from the reply and not from the
// request. Returning early without a view is what ends the loop when a reply arrives after the hub
// has gone.
void SocialController::MajComplete() {
    auto* v = Vue();
    if (!v) return;
    // During a spin the counters must not run ahead of the reels.
    if (!_isSpinning) {
        v->UpdateView();
        _checkDemandes();
    }
    // Armed during a spin too: the refresh is skipped, but the loop must go on.
    SetTimeout::Add(Callback::bindStatic<&SocialController::Maj>(), DELAI_MAJ);
}

// The view is told to reset while Vue() can still answer it; after the next two lines nothing
// reaches it. Remove cancels a poll still waiting, and one already sent finds no view in
// MajComplete and is not renewed.
void SocialController::Reset() {
    if (auto* v = Vue()) v->Reset();
    vue_ = nullptr;
    vivant_.reset();
    SetTimeout::Remove(Callback::bindStatic<&SocialController::Maj>());
    // A spin reply after the hub is gone finds nothing spinning.
    _isSpinning = false;
}

void SocialController::SpinClick() {
    auto* v = Vue();
    if (!v) return;
    if (_isSpinning) {
        v->DisableBoutons();
        return;
    }
    // Without a token nothing is sent and _isSpinning stays false, so polls keep refreshing the
    // hub behind the pop-up.
    if (ModelSocial::NbJetons() <= 0) {
        _showNoMoreJetons();
        return;
    }
    // Raised before the request leaves, so a poll reply landing meanwhile cannot redraw the
    // counters; it stays up until the last gain has landed.
    _isSpinning = true;
    ModelSocial::SetNbJetons(ModelSocial::NbJetons() - 1);
    v->DisableBoutons();
    v->UpdateView();
    v->StartRouleaux();
    auto r = std::make_shared<PHP_Social_LanceSpin>();
    r->callback_empty = Callback::bindStatic<&SocialController::_retourSpin>();
    ControllerExternalData::SendAction(std::move(r), false);
}

void SocialController::_retourSpin() {
    auto* v = Vue();
    if (!v) {
        _isSpinning = false;
        return;
    }
    if (!ModelSocial::tirage) {
        // The token spent on the phone stays spent: the server holds the count.
        Logger::LogError("pas de tirage !");
        GameController::ResetGameFromError(RetourServeur::DECO);
        return;
    }
    // The draw gives one stop symbol per reel. Control then passes to the view, and the spin
    // resumes in SpinEnd.
    const auto& t = *ModelSocial::tirage;
    v->StopRouleaux(t[0], t[1], t[2]);
}

void SocialController::SpinEnd() {
    if (!Vue()) return;
    const auto& gains = ModelGainSpin::gains;
    // Deltas that no symbol on the reels shows end as no gain.
    if (!ModelGainSpin::hasGain() || !gains || gains->empty()) {
        AllAnimGainsComplete();
        return;
    }
    LanceAnimeGain(gains->front(), gains->size() == 1, 0);
}

// The index i travels through the view and comes back to AnimeGainComplete, so the chain needs no
// stored position.
void SocialController::LanceAnimeGain(const GainSpin& gain, bool last, std::int32_t i) {
    auto* v = Vue();
    if (!v) return;
    v->StartGain(gain.position, gain.GetGainString(), gain.ico,
                 platform::Delegate<std::int32_t>::bindStatic<&SocialController::AnimeGainComplete>(), last, i);
}

// The list is read afresh at each step, so the returned index is checked against its present size
// before use.
void SocialController::AnimeGainComplete(std::int32_t i) {
    auto* v = Vue();
    const auto& gains = ModelGainSpin::gains;
    if (!v || !gains || i < 0 || static_cast<std::size_t>(i) >= gains->size()) return;
    const GainSpin& g = (*gains)[static_cast<std::size_t>(i)];
    // Counters are set to the model's total, not raised by this gain, so two gains on the same
    // counter do not add up twice. Both pigs feed the one Tirelire counter.
    switch (g.ico) {
        case ModelSocial::PHP_GEM: v->SetGems(ModelJoueur::NbGems); break;
        case ModelSocial::PHP_CHAMPI: v->SetChampis(ModelChampisM3::quantite); break;
        case ModelSocial::PHP_JETON: v->SetJetons(ModelSocial::NbJetons()); break;
        case ModelSocial::PHP_COCHON_ROSE:
        case ModelSocial::PHP_COCHON_DORE: v->SetTirelire(ModelJoueur::Tirelire); break;
        default:
            Logger::LogError("gain inconu", g.ico);
            GameController::ResetGameFromError(RetourServeur::DECO);
            return;
    }
    // With two gains, i = 0 gives suivant = 1, launched as the last since 2 == 1 + 1; then i = 1
    // gives suivant = 2, which is past the end and closes the spin.
    const auto suivant = static_cast<std::size_t>(i) + 1;
    if (suivant < gains->size())
        LanceAnimeGain((*gains)[suivant], gains->size() == suivant + 1, static_cast<std::int32_t>(suivant));
    else
        AllAnimGainsComplete();
}

// The flag falls before the view is tested, so the spin ends even if the hub has gone. The
// requests are checked here because polls skipped them while the reels turned.
void SocialController::AllAnimGainsComplete() {
    _isSpinning = false;
    auto* v = Vue();
    if (!v) return;
    v->UpdateView();
    v->EnableBoutons();
    _checkDemandes();
}

void SocialController::AfficheDemandeJetons() {
    // Friends who play and friends who do not, asked for tokens; the flow
    // reports nothing back to the hub.
    FacebookController::InviteAmis(TypeInvite::TYPE_SPIN, std::nullopt, true, true, {});
}

void SocialController::AfficheAideSocial() { PopUpsManager::InstancierPopUp(std::make_shared<DataPopup_AideSocial>()); }

void SocialController::_showNoMoreJetons() {
    ViewManager::AffichePopupSTD(texte(TEXTE_TITRE_PLUS_DE_JETONS), texte(TEXTE_PLUS_DE_JETONS), texte(TEXTE_DEMANDER_JETONS),
                                 Callback::bindStatic<&SocialController::AfficheDemandeJetons>(), false, {}, false,
                                 SFXManager::SonsSFX::PopupSTD, true, false);
}

// Received tokens and requests are independent, each with its own flag, so one check may open both
// pop-ups.
void SocialController::_checkDemandes() {
    if (!ModelSocial::recu_invite.empty()) affichePopupReception();
    if (ModelSocial::demande_invite.empty()) return;
    // The first check after a reset ignores both conditions. Later ones need the answer time
    // reached and no refusal: with 30 left nothing opens, with 0 left and no refusal the pop-up
    // does.
    if (!_firstPopupDemande &&
        (ModelPrincipal::GetTempsRestantTo(ModelSocial::next_reponse) > 0 || _popupDemandeDismissed))
        return;
    _firstPopupDemande = false;
    affichePopupDemande();
}

namespace {
// Keeps the order of the ids and skips those that match no friend, so the result may be shorter
// than the input, or empty.
std::vector<AmiFBPtr> amisDe(const std::vector<std::string>& ids) {
    std::vector<AmiFBPtr> liste;
    for (const auto& id : ids)
        if (auto ami = FacebookController::GetAmiByID(id, false)) liste.push_back(std::move(ami));
    return liste;
}
}  // namespace

void SocialController::affichePopupDemande() {
    // Polls go on while the pop-up is open; the flag keeps them from stacking another. It falls
    // only once the answer is fully handled or the pop-up is abandoned.
    if (_hasPopupDemande) return;
    _hasPopupDemande = true;
    ScreenLoader::ShowOverlay();
    auto liste = amisDe(ModelSocial::demande_invite);
    ScreenLoader::HideOverlay();
    // No friend was found, so no pop-up will ever lower the flag; it is lowered here.
    if (liste.empty()) {
        _hasPopupDemande = false;
        return;
    }
    auto d = std::make_shared<DataPopup_DemandesJetons>();
    d->Liste = std::move(liste);
    d->TempsTo = ModelSocial::next_reponse;
    d->Demander = platform::Delegate<const std::string&>::bindStatic<&SocialController::_envoyerJeton>();
    d->Abandon = Callback::bindStatic<&SocialController::abandonDemande>();
    PopUpsManager::InstancierPopUp(d);
}

void SocialController::_envoyerJeton(const std::string& idfb) {
    if (idfb.empty()) {
        // Refused once the answer was possible: not offered again this visit.
        // Closed while waiting: offered again once the answer time has come.
        if (ModelPrincipal::GetTempsRestantTo(ModelSocial::next_reponse) < 1) _popupDemandeDismissed = true;
        _hasPopupDemande = false;
        return;
    }
    ScreenLoader::ShowOverlay();
    // Noted before the request so that the reply can be measured against it: 4 before and 5 after
    // shows "+ 1".
    _jetonsAvantDemande = ModelSocial::NbJetons();
    auto r = std::make_shared<PHP_Social_EnvoiJeton>();
    r->reponse_recu = idfb;
    r->callback_empty = Callback::bindStatic<&SocialController::_envoyerJetonsComplete>();
    ControllerExternalData::SendAction(std::move(r), false);
}

void SocialController::_envoyerJetonsComplete() {
    ScreenLoader::HideOverlay();
    const auto jetons = ModelSocial::NbJetons();
    if (jetons > _jetonsAvantDemande) {
        AnimeGainBonus::StartAnimeGain(nullptr, "+ " + std::to_string(jetons - _jetonsAvantDemande),
                                       AnimeGainBonus::TypeGain::JETON,
                                       Callback::bindStatic<&SocialController::_envoyerJetonsComplete2>(),
                                       SFXManager::SonsSFX::None);
        return;
    }
    // Nothing gained means no animation to wait for, so the closing step runs directly.
    _envoyerJetonsComplete2();
}

void SocialController::_envoyerJetonsComplete2() {
    if (ModelSocial::feed_social > 0) {
        FacebookController::Feed(TypeFeed::FEED_AMI_SINCERE, {}, {"{nb}"},
                                 {Texte::ToSpacedString(ModelSocial::feed_social, 0)}, true);
        // Marks the post as done, so a later answer does not publish the same amount again.
        ModelSocial::feed_social = -1;
    }
    if (auto* v = Vue()) v->UpdateView();
    _hasPopupDemande = false;
}

// Leaves _popupDemandeDismissed alone, so the pop-up may return once the answer time is reached.
void SocialController::abandonDemande() { _hasPopupDemande = false; }

void SocialController::affichePopupReception() {
    if (_hasPopupReception) return;
    _hasPopupReception = true;
    ScreenLoader::ShowOverlay();
    FacebookController::ForceDeleteRequests();
    auto liste = amisDe(ModelSocial::recu_invite);
    ScreenLoader::HideOverlay();
    if (liste.empty()) {
        // Emptied because _checkDemandes would otherwise retry these same ids at every poll.
        ModelSocial::recu_invite.clear();
        _hasPopupReception = false;
        return;
    }
    auto d = std::make_shared<DataPopup_JetonsRecus>();
    d->Liste = std::move(liste);
    d->ActionRecuperer = Callback::bindStatic<&SocialController::_recevoirJetons>();
    d->Abandon = Callback::bindStatic<&SocialController::abandonReception>();
    PopUpsManager::InstancierPopUp(d);
}

void SocialController::_recevoirJetons() {
    if (!Vue()) return;
    ScreenLoader::ShowOverlay();
    auto r = std::make_shared<PHP_Social_RecevoirJeton>();
    r->callback_empty = Callback::bindStatic<&SocialController::RecevoirJetonDataReceived>();
    ControllerExternalData::SendAction(std::move(r), false);
}

void SocialController::RecevoirJetonDataReceived() {
    ScreenLoader::HideOverlay();
    // One token a sender, as the pop-up told the player.
    const auto n = ModelSocial::recu_invite.size();
    if (n >= 1) {
        AnimeGainBonus::StartAnimeGain(nullptr, "+ " + std::to_string(n), AnimeGainBonus::TypeGain::JETON,
                                       Callback::bindStatic<&SocialController::_recevoirJetonsComplete>(),
                                       SFXManager::SonsSFX::None);
        return;
    }
    _recevoirJetonsComplete();
}

// The flag and the list are settled even without a view; only the refresh depends on the hub.
void SocialController::_recevoirJetonsComplete() {
    _hasPopupReception = false;
    // The next poll brings the next senders.
    ModelSocial::recu_invite.clear();
    if (auto* v = Vue()) v->UpdateView();
}

// The senders stay listed: the next check offers them again.
void SocialController::abandonReception() { _hasPopupReception = false; }
