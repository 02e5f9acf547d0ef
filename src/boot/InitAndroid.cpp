/*
 * Runs a login flow whose steps may finish in any order: each one records its flag and calls
 * DoLogin, which decides what can start next. OnInitComplete starts the advertising id, the push
 * token and the game-services sign-in; the Facebook step, the deep link and the login request
 * follow. After the reply, player state 1 waits for the store or its time-out before the game goes
 * on. A deep link too late for this path is kept for a separate report after the first screen.
 */
#include "boot/InitAndroid.h"

#include <memory>

#include "app/ComportementsPlateforme.h"
#include "app/GameController.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Login_Mobile.h"
#include "platform/SavedPreferences.h"
#include "shop/Boutique.h"
#include "social/FacebookController.h"

using platform::Callback;

namespace {
platform::SavedPreferences& prefs() { return platform::savedPreferences(); }
}  // namespace

// cancelCommun leaves _loginOK true, so a step answering later stops at DoLogin's first test; the
// cleared attenteBoutique_ does the same for a late store answer.
void InitAndroid::Cancel() {
    cancelCommun();
    _socialPlatformOK = false;
    SetTimeout::Remove(Callback::bind<&InitAndroid::ForceSocialComplete>(this));
    SetTimeout::Remove(Callback::bind<&InitAndroid::BoutiqueTimeout>(this));
    attenteBoutique_ = false;
}

void InitAndroid::Preinit() {
    preinitCommun();
    _loginReady = false;
    _socialPlatformOK = false;
    attenteBoutique_ = false;
    SetTimeout::Remove(Callback::bind<&InitAndroid::BoutiqueTimeout>(this));
}

void InitAndroid::OnInitComplete() {
    // Set before the steps start: one of them can finish at once, and DoLogin does nothing while
    // this is false.
    _initOK = true;
    GetIDFA();
    _getNotificationID(true);
    _Preinit();
}

void InitAndroid::_Preinit() {
    auto& gs = platform::DeviceServices::GameServices();
    gs.Configure(true);
    gs.Activate();
    if (gs.SignedIn()) {
        _googlePlayComplete(true);
        return;
    }
    // An empty FBUID with GooglePlay at 1 gives the sign-in 60 seconds; a saved FBUID, or
    // GooglePlay at 0, gives it 15.
    const bool long_ = prefs().GetString("FBUID", "").empty() && prefs().GetInt("GooglePlay", 0) == 1;
    // The sign-in may wait for the player: its own give-up bounds it, not the
    // start-up time-out.
    GameController::OnBeforeActionLogin();
    SetTimeout::Add(Callback::bind<&InitAndroid::ForceSocialComplete>(this), long_ ? GIVE_UP_LONG : GIVE_UP_COURT);
    gs.SignIn(platform::Delegate<bool>::bind<&InitAndroid::_googlePlayComplete>(this));
}

void InitAndroid::_googlePlayComplete(bool ok) {
    auto& gs = platform::DeviceServices::GameServices();
    const bool connecte = ok || gs.SignedIn();
    GameController::StepGameServiceComplete();
    prefs().SetInt("GooglePlay", connecte ? 1 : 0);
    ModelJoueur::SocialPlatform_ID = connecte ? gs.LocalUserId() : "NULL";
    SetTimeout::Remove(Callback::bind<&InitAndroid::ForceSocialComplete>(this));
    _socialPlatformConnected = connecte;
    _socialPlatformOK = true;
    DoLogin();
}

void InitAndroid::ForceSocialComplete() { _googlePlayComplete(_socialPlatformConnected); }

void InitAndroid::DoLogin() {
    if (_loginOK || !_initOK || !_socialPlatformOK) return;
    // With only the advertising id missing no branch fits, and the flow waits for IdfaReady to
    // call again.
    if (_facebookOK && _notifsOK && _deeplinkOK && _idfaOK) envoyerLogin();
    else if (_facebookOK && _notifsOK && !_deeplinkOK) deepLinkStep();
    else if (!_facebookOK && _notifsOK) InitFacebook();
}

void InitAndroid::deepLinkStep() {
    if (prefs().GetInt("DeepLinkOK", 0) != 0) {
        DeepLinkLogin.clear();
        _deeplinkOK = true;
        DoLogin();
        return;
    }
    // An answer during this call goes into the login. Otherwise the step is closed at once, and
    // DeepLinkResult keeps the later link for SendDeepLink.
    FacebookController::GetInvokeURI(platform::Delegate<const std::string&>::bind<&InitAndroid::DeepLinkResult>(this),
                                     true);
    // The login does not wait for the answer.
    if (!_deeplinkOK) DeepLinkTimeout();
}

void InitAndroid::DeepLinkTimeout() {
    _deeplinkTimedOut = true;
    DeepLinkLogin.clear();
    _deeplinkOK = true;
    DoLogin();
}

void InitAndroid::DeepLinkResult(const std::string& link) {
    DeepLinkLogin = link;
    _deeplinkOK = true;
    if (!_deeplinkTimedOut) {
        DoLogin();
        return;
    }
    _deepLinkWaiting = true;
    if (_loginReady) SendDeepLink();
}

void InitAndroid::envoyerLogin() {
    GameController::OnBeforeActionLogin();
    // Set before sending, so that a step finishing from here on cannot send a second login.
    _loginOK = true;
    auto req = std::make_shared<PHP_Login_Mobile>();
    champsLogin(*req);
    req->callback_empty = Callback::bind<&InitAndroid::OnBeforeLoginComplete>(this);
    ControllerExternalData::SendAction(req, false);
}

void InitAndroid::OnBeforeLoginComplete() {
    Logger::LogError("[InitAndroid] OnBeforeLoginComplete", ModelPrincipal::EtatJoueur);
    GameController::StepLoginComplete();
    if (ModelPrincipal::EtatJoueur != 1) {
        GameController::LoginComplete();
        return;
    }
    // Flag and timer come before the store call: an answer given during it would otherwise be
    // dropped, leaving the game to wait for the time-out.
    attenteBoutique_ = true;
    SetTimeout::Add(Callback::bind<&InitAndroid::BoutiqueTimeout>(this), TIMEOUT_BOUTIQUE);
    Boutique::InitialiserBoutique(platform::Delegate<bool>::bind<&InitAndroid::InitPaiementsOK>(this), false);
}

// The store's answer and the time-out both end here and the first one wins; a failed store lets
// the game go on too.
void InitAndroid::InitPaiementsOK(bool) {
    if (!attenteBoutique_) return;
    attenteBoutique_ = false;
    SetTimeout::Remove(Callback::bind<&InitAndroid::BoutiqueTimeout>(this));
    GameController::StepPaymentsComplete();
    GameController::LoginComplete();
}

void InitAndroid::BoutiqueTimeout() {
    Logger::LogError("[InitAndroid] the store did not answer in time");
    InitPaiementsOK(false);
}

// Only a reconnection with the saved id confirms it. With 10 saved and 42 connected, FBUID stays
// 10 and FBUID_NEW becomes 42, which CheckCompteFacebook then puts to the player.
void InitAndroid::sauverIdsFacebook(const std::string& actuel) {
    if (WasFB && ID_FB == actuel) {
        prefs().SetString("FBUID", actuel);
        prefs().SetString("FBUID_NEW", "");
    } else {
        prefs().SetString("FBUID_NEW", actuel);
    }
}

void InitAndroid::apresPremierEcran() {
    CheckCompteFacebook();
    _loginReady = true;
    SendDeepLink();
}

void InitAndroid::ResetForRecoFB() {
    datasfb1 = datasfb2 = AmiFB{};
    GameController::ResetGame();
}

// The game goes on without a reset here: the current player number is filed under the new id.
// FBUID_NEW must be copied before it is emptied.
void InitAndroid::ValiderNouveauCompteFB() {
    datasfb1 = datasfb2 = AmiFB{};
    prefs().SetString("FBUID", prefs().GetString("FBUID_NEW", ""));
    prefs().SetString("FBUID_NEW", "");
    ComportementsPlateforme::AddNoJoueur(prefs().GetString("FBUID", ""), ModelJoueur::IDJoueur);
}

void InitAndroid::ResetForTesting() {
    _deepLinkWaiting = false;
    _loginReady = false;
}
