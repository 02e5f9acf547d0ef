/*
 * Logs in with a player number kept on the device, once the push token, the advertising id and
 * then the Facebook step are done. The game-services sign-in and the deep link start after the
 * Facebook step and run beside the login, which waits for neither. What they bring is held until
 * the first screen is up: apresPremierEcran sets _loginReady and sends what has already arrived,
 * and later answers send themselves. A server that refuses the number leads to one new attempt,
 * and a game-services account tied to another player leads to a question.
 */
#include "boot/InitMobile_V2.h"

#include <memory>

#include "app/ComportementsPlateforme.h"
#include "app/GameController.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ControllerExternalData.h"
#include "net/FromLogin.h"
#include "net/FromSyncGameCenter.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_SyncGameService.h"
#include "net/RemplacerTout.h"
#include "net/ShellEchange.h"
#include "platform/SavedPreferences.h"
#include "shop/Boutique.h"
#include "social/FacebookController.h"

using platform::Callback;

namespace {
platform::SavedPreferences& prefs() { return platform::savedPreferences(); }
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
void rien(bool) {}
}  // namespace

InitMobile_V2::InitMobile_V2() { ShellEchange::no_joueur_login = &InitMobile_V2::no_joueur_login; }
InitMobile_V2::~InitMobile_V2() = default;

void InitMobile_V2::Cancel() {
    cancelCommun();
    _socialPlatformOK = false;
}

void InitMobile_V2::Preinit() {
    preinitCommun();
    _socialPlatformOK = false;
    _loginReady = false;
    // Gives each start-up its single relog.
    relogs_ = 0;
}

void InitMobile_V2::OnInitComplete() {
    _initOK = true;
    GetIDFA();
    // Passing false lets the saved opt-in decide on devices other than Android.
    _getNotificationID(false);
}

void InitMobile_V2::DoLogin() {
    if (_loginOK || !_initOK) return;
    // The Facebook step waits for the advertising id as well as the push token. Each step calls
    // this method again when it ends, so nothing is lost by returning without a match.
    if (_facebookOK && _notifsOK && _idfaOK) envoyerLogin();
    else if (_notifsOK && _idfaOK) InitFacebook();
}

void InitMobile_V2::envoyerLogin() {
    GameController::OnBeforeActionLogin();
    _loginOK = true;
    // The number filed under the saved Facebook id comes first, then the one under the empty key.
    // With FBUID 42 unknown and 1001 under the empty key, 1001 is sent; if neither is known, the
    // negative value goes out.
    no_joueur_login_ = ComportementsPlateforme::GetNoJoueur(prefs().GetString("FBUID", ""));
    if (no_joueur_login_ < 0 && !prefs().GetString("FBUID", "").empty())
        no_joueur_login_ = ComportementsPlateforme::GetNoJoueur("");
    auto req = std::make_shared<PHP_Login_Mobile_V2>();
    req->no_joueur = no_joueur_login_;
    champsLogin(*req);
    req->callback_empty = Callback::bind<&InitMobile_V2::OnBeforeLoginComplete>(this);
    ControllerExternalData::SendAction(req, false);
}

void InitMobile_V2::OnBeforeLoginComplete() {
    if (FromLogin::must_reset_and_relog) {
        // Cleared at once, so that the next reply is judged by its own flag.
        FromLogin::must_reset_and_relog = false;
        // One relog a start-up: a server that keeps refusing the number gets
        // the fresh login's answer taken as it is.
        if (relogs_++ == 0) {
            // DoLogin returns while _loginOK is true, so it is lowered first. The refused number
            // must also be gone before DoLogin, because envoyerLogin looks the number up again.
            _loginOK = false;
            ComportementsPlateforme::ResetNumeroJoueur(no_joueur_login_);
            DoLogin();
            return;
        }
        Logger::LogError("[InitMobileV2] idj_invalide again, taken as it is");
    }
    Logger::LogError("[InitMobileV2] OnBeforeLoginComplete", ModelPrincipal::EtatJoueur);
    GameController::StepLoginComplete();
    if (ModelPrincipal::EtatJoueur == 1) {
        // The store is started but not waited for: its answer goes to an empty function, and the
        // payments step is counted as done at once.
        Boutique::InitialiserBoutique(platform::Delegate<bool>::bindStatic<&rien>(), false);
        GameController::StepPaymentsComplete();
    }
    GameController::LoginComplete();
}

// A first connection is adopted directly: with nothing saved, 42 goes into FBUID. With 10 saved
// and 42 connected, 42 only goes into FBUID_NEW, until the player has chosen.
void InitMobile_V2::sauverIdsFacebook(const std::string& actuel) {
    if (!WasFB || ID_FB == actuel) {
        prefs().SetString("FBUID", actuel);
        prefs().SetString("FBUID_NEW", "");
    } else {
        prefs().SetString("FBUID_NEW", actuel);
    }
}

// DoLogin comes last, so that a deep link answered during GetFacebookDeepLink still travels in the
// login request.
void InitMobile_V2::apresFacebook() {
    GetGSID();
    GetFacebookDeepLink();
    DoLogin();
}

void InitMobile_V2::apresPremierEcran() {
    CheckCompteFacebook();
    // Must be true before the two calls below, which both return while it is false.
    _loginReady = true;
    SendDeepLink();
    SendSyncGameCenter();
}

void InitMobile_V2::GetGSID() {
    auto& gs = platform::DeviceServices::GameServices();
    gs.Configure(false);
    gs.Activate();
    if (gs.SignedIn()) _socialServiceComplete(true);
    else gs.SignIn(platform::Delegate<bool>::bind<&InitMobile_V2::_socialServiceComplete>(this));
}

void InitMobile_V2::_socialServiceComplete(bool ok) {
    auto& gs = platform::DeviceServices::GameServices();
    const bool connecte = ok || gs.SignedIn();
    GameController::StepGameServiceComplete();
    prefs().SetInt("GooglePlay", connecte ? 1 : 0);
    ModelJoueur::SocialPlatform_ID = connecte ? gs.LocalUserId() : "NULL";
    // Here the flag means that a signed-in account still has to be synchronised, not that the step
    // has ended. DoLogin does not read it.
    _socialPlatformOK = connecte;
    SendSyncGameCenter();
}

void InitMobile_V2::GetFacebookDeepLink() {
    if (prefs().GetInt("DeepLinkOK", 0) != 0) return;
    FacebookController::GetInvokeURI(platform::Delegate<const std::string&>::bind<&InitMobile_V2::DeepLinkResult>(this),
                                     true);
}

void InitMobile_V2::DeepLinkResult(const std::string& link) {
    DeepLinkLogin = link;
    _deepLinkWaiting = true;
    if (_loginReady) SendDeepLink();
}

// Called after the sign-in and after the first screen; the later of the two calls gets through.
// Clearing the flag keeps a sign-in from being sent twice.
void InitMobile_V2::SendSyncGameCenter() {
    if (!_socialPlatformOK || !_loginReady) return;
    _socialPlatformOK = false;
    // No sync for a player with a saved Facebook id, nor for the account refused last. After
    // refusing account A, signing in with account B still asks.
    if (!prefs().GetString("FBUID", "").empty() ||
        prefs().GetString("ignore_gameservice", "") == ModelJoueur::SocialPlatform_ID)
        return;
    FromSyncGameCenter::Reset();
    auto req = std::make_shared<PHP_SyncGameService>();
    req->gsid = ModelJoueur::SocialPlatform_ID;
    req->service_id = 1;
    req->callback_empty = Callback::bind<&InitMobile_V2::_SyncSocialServiceRetourServeur>(this);
    ControllerExternalData::SendAction(req, false);
}

// Handles the replies to both sync requests. Action 0 needs nothing more, 2 shows the other
// player's piggy bank and gems and asks which to keep, -1 resets the game, and any other value
// resets it as an error.
void InitMobile_V2::_SyncSocialServiceRetourServeur() {
    Logger::LogError("[InitMobileV2] _SyncSocialServiceRetourServeur", FromSyncGameCenter::action);
    switch (FromSyncGameCenter::action) {
        case 0: Logger::LogError("[InitMobileV2] _SocialServiceComplete"); return;
        case 2: {
            std::string t = texte(ModelTexte::POPUP_SYNC_GS_TEXTE);
            RemplacerTout(t, "{tirelire}",
                          ModelPrincipal::FormatCurrencyTirelire(FromSyncGameCenter::tirelire_joueur_sync, true));
            RemplacerTout(t, "{gems}", Texte::ToSpacedString(FromSyncGameCenter::gem_joueur_sync, 0));
            ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_SYNC_GS_TITRE), t, texte(ModelTexte::POPUP_SYNC_GS_OUI),
                                            Callback::bind<&InitMobile_V2::_ConfirmLinkGameCenter>(this),
                                            texte(ModelTexte::POPUP_SYNC_GS_NON),
                                            Callback::bind<&InitMobile_V2::_CancelLinkGameCenter>(this));
            return;
        }
        case -1: GameController::ResetGame(); return;
        default:
            GameController::ResetGameFromError(RetourServeur::DECO);
            Logger::LogError("[ComportementLogin] _SyncSocialServiceRetourServeur cas non prévu :",
                             FromSyncGameCenter::action);
    }
}

// The chosen number is saved before the request goes. service_id 2 with no_sync_demande carries
// the player's choice, and the reply returns to the same handler.
void InitMobile_V2::_ConfirmLinkGameCenter() {
    Logger::LogError("[InitMobileV2] _ConfirmLinkGameCenter");
    prefs().SetInt("no_joueur", FromSyncGameCenter::no_joueur_sync);
    auto req = std::make_shared<PHP_SyncGameService>();
    req->gsid = ModelJoueur::SocialPlatform_ID;
    req->no_sync_demande = FromSyncGameCenter::no_joueur_sync;
    req->service_id = 2;
    req->callback_empty = Callback::bind<&InitMobile_V2::_SyncSocialServiceRetourServeur>(this);
    ControllerExternalData::SendAction(req, false);
}

void InitMobile_V2::_CancelLinkGameCenter() {
    Logger::LogError("[InitMobileV2] _CancelLinkGameCenter");
    // SendSyncGameCenter compares this id, so the same account is not proposed again.
    prefs().SetString("ignore_gameservice", ModelJoueur::SocialPlatform_ID);
    Logger::LogError("[InitMobileV2] _SocialServiceComplete");
}

// The stored ids are dropped before the reset, so the next login cannot pick up the old number.
// FBUID itself is not written here.
void InitMobile_V2::ResetForRecoFB() {
    datasfb1 = datasfb2 = AmiFB{};
    ComportementsPlateforme::ResetAllIds();
    GameController::ResetGame();
}

// Unlike the first flow, the new id is adopted by starting again: FBUID already holds it when the
// game resets.
void InitMobile_V2::ValiderNouveauCompteFB() {
    datasfb1 = datasfb2 = AmiFB{};
    prefs().SetString("FBUID", prefs().GetString("FBUID_NEW", ""));
    prefs().SetString("FBUID_NEW", "");
    ComportementsPlateforme::ResetAllIds();
    GameController::ResetGame();
}

void InitMobile_V2::ResetForTesting() {
    _deepLinkWaiting = false;
    // A negative number stands for none known, as in envoyerLogin.
    no_joueur_login_ = -1;
}
