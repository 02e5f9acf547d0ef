/*
 * Carries out the login steps that do not depend on the flow and reports each one by setting its
 * flag and calling back into the flow, through DoLogin or apresFacebook. The advertising id and
 * the push token are bounded by timers and count as done even when they bring nothing, so neither
 * can hold up the login for good. The Facebook step can instead wait for the player, through a
 * chain of dialogs that ends in a connection or in giving Facebook up. Once the login is answered,
 * LoginComplete either opens the first screen and its follow-up tasks or shows why the game cannot
 * start.
 */
#include "boot/InitMobileCommun.h"

#include "app/ComportementsPlateforme.h"
#include "app/GameController.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ControllerExternalData.h"
#include "net/ExternalURLs.h"
#include "net/PHP_AppsFlyerConversion.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/DeviceInfo.h"
#include "platform/SavedPreferences.h"
#include "social/FacebookController.h"

using platform::Callback;
using Son = SFXManager::SonsSFX;

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
platform::SavedPreferences& prefs() { return platform::savedPreferences(); }
}  // namespace

// --- advertising id

void InitMobileCommun::GetIDFA() {
    // _idfaOK outlives preinitCommun, so a second start-up with the same object passes straight
    // through.
    if (_idfaOK) {
        DoLogin();
        return;
    }
    const std::string sauve = prefs().GetString("IDFA_id", "");
    // A saved id takes the same path as a device answer, without a request or a timer.
    if (!sauve.empty()) {
        platform::AdvertisingIdAnswer a;
        a.id = sauve;
        IdfaReady(a);
        return;
    }
    // The timer is added before the request because the answer may come during the call, and
    // IdfaReady must find the timer to remove it.
    SetTimeout::Add(Callback::bind<&InitMobileCommun::IdfaTimeOut>(this), TIMEOUT_IDFA);
    const bool parti = platform::DeviceServices::AdvertisingId().Request(
        platform::Delegate<const platform::AdvertisingIdAnswer&>::bind<&InitMobileCommun::IdfaReady>(this));
    // A request that could not start is treated as a time-out at once, rather than after 5
    // seconds.
    if (!parti) IdfaTimeOut();
}

void InitMobileCommun::IdfaReady(const platform::AdvertisingIdAnswer& answer) {
    if (version() == Version::V1)
        Logger::LogError("IDFA_Ready", answer.id, answer.trackingEnabled, answer.error);
    SetTimeout::Remove(Callback::bind<&InitMobileCommun::IdfaTimeOut>(this));
    IDFA = answer.id;
    if (!IDFA.empty()) prefs().SetString("IDFA_id", IDFA);
    // Only the first answer moves the flow on. If the time-out came at 5 seconds and the real id
    // at 7, the id is still saved for the next start-up, but DoLogin is not called again.
    if (!_idfaOK) {
        _idfaOK = true;
        DoLogin();
    }
}

void InitMobileCommun::IdfaTimeOut() {
    platform::AdvertisingIdAnswer a;
    a.error = "non dispo";
    IdfaReady(a);
}

// --- push token

void InitMobileCommun::_getNotificationID(bool always) {
    // Registration is skipped only when all three hold: the caller does not insist, the saved
    // opt-in is not 1, and the device is not Android. An Android device therefore registers even
    // without the opt-in.
    if (!always && prefs().GetInt("NOTIFS_OUI", 0) != 1 && !platform::DeviceServices::IsAndroid()) {
        _notifsOK = true;
        DoLogin();
        return;
    }
    // A token already received is used again instead of registering a second time.
    if (_notifsOK || ComportementNotifsMobile::notifsOK) {
        NotifIDRecu(ComportementNotifsMobile::notifProvider, ComportementNotifsMobile::notifRegID);
        return;
    }
    auto& push = platform::DeviceServices::Push();
    push.OnRegistration =
        platform::Delegate<const std::string&, const std::string&>::bind<&InitMobileCommun::NotifIDRecu>(this);
    push.OnNotificationClicked =
        platform::Delegate<const std::map<std::string, std::string>&>::bindStatic<&ComportementNotifsMobile::NotifClicked>();
    // As with the advertising id, the timer must exist before Initialise, whose answer may come at
    // once and removes it.
    SetTimeout::Add(Callback::bind<&InitMobileCommun::CancelGetNotif>(this), TIMEOUT_NOTIFS);
    if (!push.Initialise()) NotifIDRecu("", "");
}

// Takes the token, the time-out and the failed start alike; the last two pass empty strings. A
// token arriving after the time-out is still stored, but once the login has gone DoLogin ignores
// the call.
void InitMobileCommun::NotifIDRecu(const std::string& provider, const std::string& regId) {
    SetTimeout::Remove(Callback::bind<&InitMobileCommun::CancelGetNotif>(this));
    // The arguments can be the very fields written here, when a known token is used again; the
    // assignment then leaves them unchanged.
    ComportementNotifsMobile::notifProvider = provider;
    ComportementNotifsMobile::notifRegID = regId;
    auto& push = platform::DeviceServices::Push();
    // The token is dropped when notifications are refused or switched off, so the login carries an
    // empty one. This comes before DoLogin, which may build the request at once.
    if (!push.NotificationsAllowed() || !push.NotificationsEnabled()) ComportementNotifsMobile::notifRegID.clear();
    GameController::StepNotifsComplete();
    _notifsOK = true;
    DoLogin();
}

void InitMobileCommun::CancelGetNotif() { NotifIDRecu("", ""); }

// --- Facebook

void InitMobileCommun::InitFacebook() {
    // One Facebook step at a time: a repeated DoLogin while it runs starts no second one.
    if (_facebookEnCours) return;
    // Set before Init, which may call back at once: _facebookComplete clears the flag, and setting
    // it afterwards would leave the step marked as running.
    _facebookEnCours = true;
    // The saved id is noted before connecting, so that sauverIdsFacebook can later compare it with
    // the id that was really connected.
    ID_FB = prefs().GetString("FBUID", "");
    WasFB = !ID_FB.empty();
    GameController::OnBeforeActionLogin();
    FacebookController::Init(Callback::bind<&InitMobileCommun::_facebookComplete>(this), WasFB);
}

void InitMobileCommun::_facebookComplete() {
    // Only a player with a saved Facebook id is asked about a failure; for others it ends the step
    // without Facebook. The first failure shows RetryConnectFB, the second and later ones
    // RetryConnectFB2. _facebookEnCours stays true during the dialogs, which keeps DoLogin from
    // starting another connection behind them.
    if (WasFB && !FacebookController::IsConnected) {
        if (FirstFBFail) {
            FirstFBFail = false;
            RetryConnectFB();
        } else {
            RetryConnectFB2();
        }
        return;
    }
    _facebookEnCours = false;
    GameController::StepFBComplete();
    _facebookOK = true;
    ModelJoueur::IsFBuser = FacebookController::IsConnected;
    ModelJoueur::IDFB = FacebookController::FB_ID;
    ModelJoueur::LangFB = FacebookController::Fb_lang;
    // The ids are saved before apresFacebook, which may send the login at once; the second flow
    // picks its player number by the saved FBUID.
    sauverIdsFacebook(FacebookController::IsConnected ? FacebookController::FB_ID : "");
    apresFacebook();
}

void InitMobileCommun::DoRetryConnectFB() {
    FacebookController::Init(Callback::bind<&InitMobileCommun::_facebookComplete>(this), true);
}

// Ends the step as done, without Facebook. Both saved ids are emptied, so the next start-up finds
// WasFB false and shows no retry dialog.
void InitMobileCommun::CancelConnectFB2() {
    _facebookEnCours = false;
    GameController::StepFBComplete();
    _facebookOK = true;
    ModelJoueur::IsFBuser = false;
    ModelJoueur::IDFB.clear();
    ModelJoueur::LangFB.clear();
    prefs().SetString("FBUID", "");
    prefs().SetString("FBUID_NEW", "");
    apresFacebook();
}

// First of three dialogs. Each offers another try through DoRetryConnectFB, and the other way
// leads from here to RetryConnectFB2, then CancelConnectFB, and last to CancelConnectFB2, which
// gives up.
void InitMobileCommun::RetryConnectFB() {
    ViewManager::AffichePopupSTD(texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_1_TITRE),
                                 texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_1_TEXTE),
                                 texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_RETRY),
                                 Callback::bind<&InitMobileCommun::DoRetryConnectFB>(this), true,
                                 Callback::bind<&InitMobileCommun::RetryConnectFB2>(this), false, Son::BoutonError,
                                 true, true, true);
}

void InitMobileCommun::RetryConnectFB2() {
    ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_2_TITRE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_2_TEXTE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_RETRY),
                                    Callback::bind<&InitMobileCommun::DoRetryConnectFB>(this),
                                    texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_CANCEL),
                                    Callback::bind<&InitMobileCommun::CancelConnectFB>(this), true, {}, false,
                                    Son::BoutonError, true, true);
}

void InitMobileCommun::CancelConnectFB() {
    ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_3_TITRE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_3_TEXTE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_3_OUI),
                                    Callback::bind<&InitMobileCommun::DoRetryConnectFB>(this),
                                    texte(ModelTexte::POPUP_CONNECT_FB_FAIL_LOGIN_3_NON),
                                    Callback::bind<&InitMobileCommun::CancelConnectFB2>(this), true, {}, false,
                                    Son::BoutonError, true, false);
}

// --- after the login

void InitMobileCommun::LoginComplete() {
    // Only player state 1 together with game state 2 opens the game. Player state 1 with another
    // game state goes to CheckEtatJeu, and any other player state gets a pop-up whose button
    // resets the game.
    if (ModelPrincipal::EtatJoueur == 1 && ModelPrincipal::EtatJeu == 2) {
        GameController::StartInactivityCheck();
        ViewManager::AfficherFirstView();
        // Without a usable Facebook id the player number is filed under the empty key. Otherwise
        // CheckCompteFacebook files it under the saved id, or asks first.
        if (!FacebookController::IsConnected || prefs().GetString("FBUID", "").empty())
            ComportementsPlateforme::AddNoJoueur("", ModelJoueur::IDJoueur);
        apresPremierEcran();
        return;
    }
    if (ModelPrincipal::EtatJoueur == 1) {
        CheckEtatJeu();
        return;
    }
    const int id = ModelPrincipal::EtatJoueur == 3   ? ModelTexte::POPUP_ID_BLOQUE
                   : ModelPrincipal::EtatJoueur == 4 ? ModelTexte::POPUP_CONNECTION_PROCHE
                                                     : ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE;
    ViewManager::AffichePopupSTD(std::nullopt, texte(id), texte(ModelTexte::POPUP_ERREUR_SERVEUR_BOUTON),
                                 Callback::bindStatic<&GameController::ResetGame>(), true, {}, false,
                                 Son::BoutonError, false, false);
}

void InitMobileCommun::CheckEtatJeu() {
    if (ModelPrincipal::EtatJeu == 2) return;
    const int id =
        ModelPrincipal::EtatJeu == 1 ? ModelTexte::POPUP_ERREURSERVEUR_FERME : ModelTexte::POPUP_ERREURSERVEUR_JEUXOUT;
    ViewManager::AffichePopupSTD(std::nullopt, texte(id), texte(ModelTexte::POPUP_ERREUR_SERVEUR_BOUTON),
                                 Callback::bindStatic<&GameController::ResetGame>(), true, {}, false,
                                 Son::BoutonError, false, false);
}

void InitMobileCommun::CheckCompteFacebook() {
    if (!FacebookController::IsConnected) return;
    const std::string sauve = prefs().GetString("FBUID", "");
    const std::string nouveau = prefs().GetString("FBUID_NEW", "");
    // With 10 saved and nothing new, the number is filed under 10. With 10 saved and 42 new, both
    // profiles are fetched and the player has to choose.
    if (sauve.empty() || nouveau.empty() || sauve == nouveau) {
        ComportementsPlateforme::AddNoJoueur(sauve, ModelJoueur::IDJoueur);
        return;
    }
    // Reset before the requests, as either may answer at once. The answers may come in any order;
    // the second one to arrive opens the dialog.
    profilsRecus_ = 0;
    FacebookController::GetFBUserDatas(sauve, platform::Delegate<const AmiFB&>::bind<&InitMobileCommun::DataFbReceived1>(this));
    FacebookController::GetFBUserDatas(nouveau, platform::Delegate<const AmiFB&>::bind<&InitMobileCommun::DataFbReceived2>(this));
}

void InitMobileCommun::DataFbReceived1(const AmiFB& d) {
    datasfb1 = d;
    if (++profilsRecus_ == 2) ErreurCompteFB1();
}

void InitMobileCommun::DataFbReceived2(const AmiFB& d) {
    datasfb2 = d;
    if (++profilsRecus_ == 2) ErreurCompteFB1();
}

// The yes button resets through ResetForRecoFB. Adopting the new account takes two refusals, here
// and in ErreurCompteFB2, whose yes button comes back to this dialog.
void InitMobileCommun::ErreurCompteFB1() {
    ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_1_TITRE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_1_TEXTE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_1_OUI),
                                    Callback::bind<&InitMobileCommun::ResetForRecoFB>(this),
                                    texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_1_NON),
                                    Callback::bind<&InitMobileCommun::ErreurCompteFB2>(this), true, {}, false,
                                    Son::BoutonError, true, false);
}

void InitMobileCommun::ErreurCompteFB2() {
    ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_2_TITRE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_2_TEXTE),
                                    texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_2_OUI),
                                    Callback::bind<&InitMobileCommun::ErreurCompteFB1>(this),
                                    texte(ModelTexte::POPUP_CONNECT_FB_DIF_LOGIN_2_NON),
                                    Callback::bind<&InitMobileCommun::ValiderNouveauCompteFB>(this), true, {}, false,
                                    Son::BoutonError, true, true);
}

void InitMobileCommun::SendDeepLink() {
    // Called both when a late link arrives and when the first screen is up; whichever comes last
    // finds both flags true and sends.
    if (!deepLinkWaiting() || !loginReady()) return;
    // Marked before the test for an empty link, so that an answer without a link also counts and
    // later start-ups do not ask again.
    prefs().SetInt("DeepLinkOK", 1);
    setDeepLinkWaiting(false);
    if (DeepLinkLogin.empty()) return;
    auto req = std::make_shared<PHP_AppsFlyerConversion>();
    req->media_source = req->campaign = req->cost_cents_USD = req->raw = "0";
    req->deep_link_fb = DeepLinkLogin;
    ControllerExternalData::SendAction(req, false);
}

// --- shared helpers

std::string InitMobileCommun::deviceId() {
    std::string id = prefs().GetString("PLAYER_UID", "");
    if (id.empty()) {
        id = platform::Device::uniqueId();
        prefs().SetString("PLAYER_UID", id);
    }
    ModelJoueur::UID = id;
    return id;
}

std::string InitMobileCommun::facebookId() { return FacebookController::FB_ID; }
std::string InitMobileCommun::facebookLangue() { return FacebookController::Fb_lang; }
std::string InitMobileCommun::jetonPush() { return ComportementNotifsMobile::notifRegID; }

// _loginOK is set to true although no login took place: it is the first thing DoLogin tests, so
// steps still under way can start nothing.
void InitMobileCommun::cancelCommun() {
    _facebookOK = false;
    _initOK = false;
    _loginOK = true;
    SetTimeout::Remove(Callback::bind<&InitMobileCommun::IdfaTimeOut>(this));
}

// _idfaOK and _notifsOK are left alone, so what an earlier start-up obtained is used again.
void InitMobileCommun::preinitCommun() {
    FirstFBFail = true;
    _facebookOK = false;
    _facebookEnCours = false;
    _initOK = false;
    _loginOK = false;
}
