/*
 * Links the player's account to Facebook and undoes that link. After the SDK login, envoyerConnect
 * asks the server, and _RetourConnectFBServeur turns the verdict in ModelFB::cas_connection into a
 * dialog whose buttons lead to a reset, a second request, a cancel or the normal end. The caller's
 * delegate waits in _onLoginFacebookComplete throughout; _FBConnectFlowComplete calls it, while
 * the reset path drops it.
 */
#include "app/GameController.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "foundation/Texte.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_ConnectFB.h"
#include "platform/SavedPreferences.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"

using platform::Callback;

namespace {
// A text that cannot be found becomes an empty label, so a dialog is still shown and the flow can
// go on.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
void sauverFBUID(const std::string& id) { platform::savedPreferences().SetString("FBUID", id); }
}  // namespace

void FacebookController::CallFacebookLogin() { CallFacebookLogin({}); }

// The delegate is stored before CallFBLogin, so it is in place however soon the answer comes. The
// overlay shown here is hidden by _FbLoginCallbackEchec or _FBConnectFlowComplete.
void FacebookController::CallFacebookLogin(platform::Delegate<bool> onComplete) {
    ScreenLoader::ShowOverlay();
    ConnexionEnCours = true;
    _onLoginFacebookComplete = std::move(onComplete);
    CallFBLogin(Callback::bindStatic<&FacebookController::_FbLoginCallback>());
}

void FacebookController::_FbLoginCallback() {
    if (IsConnected) {
        envoyerConnect(1);
        return;
    }
    _FbLoginCallbackEchec();
}

// The waiting delegate is not called here: closing the dialog runs _CancelConnectFB, which ends
// the flow and reports the result.
void FacebookController::_FbLoginCallbackEchec() {
    ScreenLoader::HideOverlay();
    ViewManager::AffichePopupSTD(texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_TITRE),
                                 texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_ERREUR_CONNECT), texte(ModelTexte::FERMER),
                                 Callback::bindStatic<&FacebookController::_CancelConnectFB>(), false, {}, false,
                                 ViewManager::Son::PopupSTD, false, false, false);
}

// Step 1 follows the login, step 2 the player's yes to the case 2 warning. Both replies come back
// to _RetourConnectFBServeur, so a link may go step 1, verdict 2, yes, step 2, verdict 3.
void FacebookController::envoyerConnect(int etape) {
    auto req = std::make_shared<PHP_ConnectFB>();
    req->fb_id = FB_ID;
    req->token = FB_Token();
    req->etape = etape;
    req->callback_empty = Callback::bindStatic<&FacebookController::_RetourConnectFBServeur>();
    ControllerExternalData::SendAction(req, false);
}

void FacebookController::_RetourConnectFBServeur() {
    const auto titre = texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_TITRE);
    const std::string oui = texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_OUI);
    const std::string non = texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_NON);
    const auto annuler = Callback::bindStatic<&FacebookController::_CancelConnectFB>();
    const auto fin = Callback::bindStatic<&FacebookController::_FBConnectFlowComplete>();
    // The callback carries no argument: the verdict is read from the model, where
    // FromConnectFBMobile writes the reply's "action".
    switch (ModelFB::cas_connection) {
        case 1:
            ViewManager::AffichePopupOuiNon(titre, texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_CAS1), oui,
                                            Callback::bindStatic<&FacebookController::_FBConnectResetGame>(), non,
                                            annuler, true, {}, true, ViewManager::Son::PopupSTD, true, false);
            return;
        case 2:
            ViewManager::AffichePopupOuiNon(titre, texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_CAS2), oui,
                                            Callback::bindStatic<&FacebookController::_ConfirmeWarningConnectFB>(), non,
                                            annuler, true, {}, true, ViewManager::Son::PopupSTD, true, false);
            return;
        // The gem count is put into the text before display. This dialog has no yes or no, so fin
        // is its only way on.
        case 3: {
            std::string t = texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_CAS3);
            t = Texte::Replace(t, {"{nb_gem}"}, {Texte::ToSpacedString(ModelFB::gem_offert_link_fb, 0)});
            ViewManager::AffichePopupSTD_NO_BTN(titre, t, true, fin, true, ViewManager::Son::PopupSTD);
            return;
        }
        case 4:
            ViewManager::AffichePopupSTD_NO_BTN(titre, texte(ModelTexte::POPUP_CONNECT_FB_MOBILE_CONFIRM_CAS4), true,
                                                fin, true, ViewManager::Son::PopupSTD);
            return;
        default:
            // An outcome the game does not know: the flow ends as a cancel,
            // behind the failed-connection dialog, so nothing stays pending.
            _FbLoginCallbackEchec();
            return;
    }
}

void FacebookController::_ConfirmeWarningConnectFB() { envoyerConnect(2); }

// The logout comes before _FBConnectFlowComplete, which reads IsConnected. In the other order a
// session still open would have its id saved again and be reported as linked.
void FacebookController::_CancelConnectFB() {
    ConnexionEnCours = false;
    CallFBLogout();
    sauverFBUID("");
    _FBConnectFlowComplete();
}

// The id is saved before the reset, so the preference already names this account. Both waiting
// callbacks are dropped, so neither is called for a screen that the reset replaces.
void FacebookController::_FBConnectResetGame() {
    sauverFBUID(FB_ID);
    _onLoginFacebookComplete = {};
    ViewManager::ResetFacebookConnectCallback();
    GameController::ResetGame();
}

void FacebookController::_FBConnectFlowComplete() {
    ConnexionEnCours = false;
    ScreenLoader::HideOverlay();
    // The account's social fields first: the refresh shows the linked
    // account's buttons, and the share links carry its id from now on.
    if (IsConnected) {
        ModelJoueur::IsFBuser = true;
        ModelJoueur::IDFB = FB_ID;
        ModelJoueur::LangFB = Fb_lang;
        sauverFBUID(FB_ID);
    }
    GameController::UpdateView();
    // The delegate is moved out and the member emptied before the call, so a listener that starts
    // a new login stores its own delegate without losing it here.
    auto suite = std::move(_onLoginFacebookComplete);
    _onLoginFacebookComplete = {};
    if (suite) suite(IsConnected);
}

// --- logout

void FacebookController::CallFacebookLogout() {
    // The yes position keeps the session; the second button logs out.
    ViewManager::AffichePopupOuiNon(texte(ModelTexte::POPUP_DECO_FB_TITRE), texte(ModelTexte::POPUP_DECO_FB_TEXTE),
                                    texte(ModelTexte::POPUP_DECO_FB_NON), {}, texte(ModelTexte::POPUP_DECO_FB_OUI),
                                    Callback::bindStatic<&FacebookController::_DoCallFacebookLogout>(), true, {}, true,
                                    ViewManager::Son::BoutonError, true, false);
}

// The saved id is blanked before the reset, so the game does not restart with the old account's id
// in the preferences.
void FacebookController::_DoCallFacebookLogout() {
    CallFBLogout();
    sauverFBUID("");
    GameController::ResetGame();
}
