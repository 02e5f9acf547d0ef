/*
 * Runs one share at a time through the steps held in _feedEtape: an optional offer, the Facebook
 * gate, the SDK's share, the report to the server, then a reward pop-up and its animation when
 * tokens were won. The callbacks check that state before moving on, so an answer arriving at
 * another step is dropped. Shares asked meanwhile wait in _feedQueue; _FeedFlowComplete gives the
 * result and starts the next one, while _ResetFeeds drops everything without an answer.
 */
#include <memory>
#include <utility>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_FB_Feed.h"
#include "platform/DeviceServices.h"
#include "social/FacebookController.h"

using platform::Callback;

namespace {

platform::SocialSdk& sdk() { return platform::DeviceServices::Social(); }

// A negative id or a missing text gives "", so the pop-ups can be built without checking each
// lookup.
std::string texte(int id) { return id < 0 ? "" : ModelTexte::GetTexte(id).value_or(""); }

// The period of _FeedWatch: a dialog that vanished is noticed at the next tick.
constexpr double kVeille = 0.2;

}  // namespace

void FacebookController::Feed(TypeFeed typeFeed, platform::Delegate<bool> onComplete,
                              const std::vector<std::string>& replace, const std::vector<std::string>& by,
                              bool showPrePopup) {
    // A type without texts has nothing to post.
    if (typeFeed == TypeFeed::AUCUN) {
        // Answered before any state changes: a share in progress, the queue and ActionEnCours stay
        // as they are.
        if (onComplete) onComplete(false);
        return;
    }
    Logger::Log("[FacebookController] share " + std::to_string(static_cast<int>(typeFeed)) + " asked");
    ActionEnCours = true;
    // An engaged _feedActu marks a share in progress. The arguments are copied into the queue, as
    // the _current fields belong to that share until it ends.
    if (_feedActu) {
        _feedQueue.emplace_back(typeFeed, std::move(onComplete), replace, by, showPrePopup);
        return;
    }
    _feedCompleteAction = std::move(onComplete);
    _currentFeedType = typeFeed;
    _showPrePopup = showPrePopup;
    _currentFeedReplace = replace;
    _currentFeedBy = by;
    _feedActu = ModelFBFeed::FromType(typeFeed, replace, by);
    ShowPrePopupSiBesoin();
}

void FacebookController::ShowPrePopupSiBesoin() {
    // A negative entry means this post has no offer text: the share then goes on as if the player
    // had said yes, even when a pop-up was asked for.
    const int offre = ModelTexte::Entree(ModelTexte::FACEBOOK_FEEDS_POPUPS, _feedActu->id, true);
    if (!_showPrePopup || offre < 0) {
        _FeedOffreOui();
        return;
    }
    _feedEtape = EtapeFeed::Offre;
    ViewManager::AffichePopupOuiNon(
        texte(ModelTexte::Entree(ModelTexte::FACEBOOK_FEEDS_TITRES, _feedActu->id, true)),
        Texte::ReplaceFeed(texte(offre), _currentFeedReplace, _currentFeedBy, false),
        texte(ModelTexte::POPUP_FEED_BTN_FEED_OUI), Callback::bindStatic<&FacebookController::_FeedOffreOui>(),
        texte(ModelTexte::POPUP_FEED_BTN_CLOSE), Callback::bindStatic<&FacebookController::_FeedOffreNon>(), true, {},
        false, ViewManager::Son::PopupFeed, true);
    // Must follow the pop-up's creation, since the watch takes whatever request is the current
    // one.
    surveillerDialogueFeed();
}

void FacebookController::_FeedOffreOui() {
    // Tests the share and not the step, because without an offer this is reached while the step is
    // still Aucune.
    if (!_feedActu) return;
    _feedEtape = EtapeFeed::Gate;
    ViewManager::UseFacebook(platform::Delegate<bool>::bindStatic<&FacebookController::_FeedGate>());
}

void FacebookController::_FeedOffreNon() {
    if (_feedEtape == EtapeFeed::Offre) _FeedFlowComplete(false);
}

void FacebookController::_FeedGate(bool ok) {
    if (_feedEtape != EtapeFeed::Gate) return;
    if (!ok || !_feedActu) {
        _FeedFlowComplete(false);
        return;
    }
    // Set before the SDK call, so that an answer given during the call itself is accepted.
    _feedEtape = EtapeFeed::Partage;
    sdk().ShareLink(_feedActu->link(),
                    platform::Delegate<const platform::SocialResult&>::bindStatic<&FacebookController::_FeedShareResult>());
}

void FacebookController::_FeedShareResult(const platform::SocialResult& r) {
    if (_feedEtape != EtapeFeed::Partage) return;  // a reset ended the share meanwhile
    if (r.cancelled || !r.error.empty()) {
        _FeedFlowComplete(false);
        return;
    }
    _feedEtape = EtapeFeed::Rapport;
    // Cleared before the report, so tokens left from an earlier share cannot count as this one's
    // gain.
    ModelFBFeed::gain_jetons = 0;
    auto a = std::make_shared<PHP_FB_Feed>();
    a->type = static_cast<int>(_currentFeedType);
    a->callback_empty = Callback::bindStatic<&FacebookController::_EnvoiFeedAuServeurComplete>();
    ControllerExternalData::SendAction(a);
}

void FacebookController::_EnvoiFeedAuServeurComplete() {
    if (_feedEtape != EtapeFeed::Rapport) return;
    const int n = ModelFBFeed::gain_jetons;
    // No gain is still a successful share, just without a reward pop-up. With n = 1 the singular
    // text is used below, with n = 5 the plural one.
    if (n <= 0) {
        _FeedFlowComplete(true);
        return;
    }
    _feedEtape = EtapeFeed::Gain;
    ScreenLoader::HideOverlay();
    const std::string nb = Texte::ToSpacedString(n, 0);
    ViewManager::AffichePopupSTD(
        texte(ModelTexte::POPUP_GAIN_FEED_TITRE),
        Texte::Replace(texte(n > 1 ? ModelTexte::POPUP_GAIN_FEED_TEXTE_P : ModelTexte::POPUP_GAIN_FEED_TEXTE_S),
                       {"{nb_jetons}"}, {nb}),
        texte(ModelTexte::POPUP_GAIN_FEED_BOUTON), Callback::bindStatic<&FacebookController::_FeedRewardButton>(),
        true, {}, false, ViewManager::Son::PopupGainFeed);
    surveillerDialogueFeed();
}

void FacebookController::_FeedRewardButton() {
    if (_feedEtape != EtapeFeed::Gain) return;
    // Leaving Gain first makes a second press do nothing and tells the watch to stop.
    _feedEtape = EtapeFeed::Animation;
    const int n = ModelFBFeed::gain_jetons;
    ModelFBFeed::gain_jetons = 0;
    AnimeGainBonus::StartAnimeGain(nullptr, "+ " + Texte::ToSpacedString(n, 0), AnimeGainBonus::TypeGain::JETON,
                                   Callback::bindStatic<&FacebookController::_FeedGainComplete>(),
                                   SFXManager::SonsSFX::None);
}

void FacebookController::_FeedGainComplete() {
    if (_feedEtape == EtapeFeed::Animation) _FeedFlowComplete(true);
}

void FacebookController::_FeedFlowComplete(bool success) {
    SetTimeout::Remove(Callback::bindStatic<&FacebookController::_FeedWatch>());
    _feedDialogue.reset();
    _feedEtape = EtapeFeed::Aucune;
    // The share's state is emptied before the caller is told, because the completion may call Feed
    // again: with _feedActu still set, that new share would be queued instead of started.
    auto complete = std::move(_feedCompleteAction);
    _feedCompleteAction = {};
    _feedActu.reset();
    if (complete) complete(success);
    if (_feedActu) return;  // the completion started another share
    if (_feedQueue.empty()) {
        // An app request may be running beside it: it keeps its overlay and flag.
        if (!_currentInvite && !_inviteDialogOpen && !_friendListWaiting) {
            ScreenLoader::HideOverlay();
            ActionEnCours = false;
        }
        return;
    }
    ::Feed suivante = std::move(_feedQueue.front());
    _feedQueue.pop_front();
    // _feedActu is empty here, so this starts at once; ActionEnCours stayed true between the two
    // shares.
    Feed(suivante.typeFeed, std::move(suivante.onComplete), suivante.replace, suivante.by, suivante.showPrePopup);
    suivante.Dispose();
}

// The offer and reward dialogs are forced: another forced pop-up or a reset
// may close them without a button, and the share must not stay open then.
void FacebookController::surveillerDialogueFeed() {
    // Held weakly, so watching does not keep the request alive and its expiry shows that the
    // dialog is gone.
    _feedDialogue = PopUpsManager::ActualPopUp_Data;
    SetTimeout::Remove(Callback::bindStatic<&FacebookController::_FeedWatch>());
    SetTimeout::AddInterval(Callback::bindStatic<&FacebookController::_FeedWatch>(), kVeille);
}

void FacebookController::_FeedWatch() {
    const bool attend = _feedEtape == EtapeFeed::Offre || _feedEtape == EtapeFeed::Gain;
    if (!attend) {
        SetTimeout::Remove(Callback::bindStatic<&FacebookController::_FeedWatch>());
        return;
    }
    // The request lives while its pop-up is shown or waits; a button moves the
    // share on before the pop-up lets it go.
    if (!_feedDialogue.expired()) return;
    Logger::Log("[FacebookController] share dialog closed without its button");
    // At the Gain step the post has already gone out, yet the caller gets false all the same.
    _FeedFlowComplete(false);
}

// Neither the current caller nor the queued ones are called back. ActionEnCours is left to the
// code that resets.
void FacebookController::_ResetFeeds() {
    SetTimeout::Remove(Callback::bindStatic<&FacebookController::_FeedWatch>());
    _feedActu.reset();
    _feedCompleteAction = {};
    _feedQueue.clear();
    _feedEtape = EtapeFeed::Aucune;
    _feedDialogue.reset();
    _currentFeedReplace.clear();
    _currentFeedBy.clear();
}
