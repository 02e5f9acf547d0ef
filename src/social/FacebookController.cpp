/*
 * Drives the social SDK's session through static state and continuations. Init leads to
 * OnFBInitComplete, which can go on to CallFBLogin; the login result triggers a "me" request,
 * whose reply fills the profile and then releases the caller. Added permissions and app links
 * follow request and callback pairs of their own. A waiting continuation sits in a single slot per
 * kind of request and is moved out before it runs, so it may itself start the next request. The
 * two install functions connect this state to the shell, the level and the share texts.
 */
#include "social/FacebookController.h"

#include <algorithm>
#include <charconv>

#include "app/PopUpsManager.h"
#include "app/ResetSteps.h"
#include "app/ShellServices.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "match3/runtime/LevelSocial.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/SavedPreferences.h"
#include "social/DataPopup_ConnectFacebook.h"
#include "social/ModelSocial.h"

using platform::Callback;
using platform::DeviceServices;

namespace {

platform::SocialSdk& sdk() { return DeviceServices::Social(); }

bool contient(const std::vector<std::string>& l, const std::string& v) {
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The SDK's version text as an "en-US" number; a text that is not one reads 0.
double versionGraph(std::string v) {
    // Spaces and tabs around the number are cut first, so " +3.2 " reads 3.2.
    const auto debut = v.find_first_not_of(" \t");
    if (debut == std::string::npos) return 0;
    v = v.substr(debut, v.find_last_not_of(" \t") - debut + 1);
    // from_chars refuses a leading plus sign, so it is removed here.
    if (!v.empty() && v.front() == '+') v.erase(0, 1);
    double d = 0;
    const auto [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), d, std::chars_format::general);
    // The whole text must be a number: "3.2b" stops before the end and reads 0.
    if (ec != std::errc() || fin != v.data() + v.size()) return 0;
    return d;
}

constexpr std::int32_t kDelaiRedemande = 864000;  // 10 days

}  // namespace

// --- initialisation

void FacebookController::Init(Callback onComplete, bool forceConnect) {
    _requestsDeleted = false;
    ActionEnCours = false;
    ConnexionEnCours = false;
    initComplete = false;
    // Both values are stored before the SDK is asked, because OnFBInitComplete reads them and can
    // run inside this call.
    _onInitComplete = std::move(onComplete);
    _forceConnect = forceConnect;
    if (sdk().IsInitialized()) {
        OnFBInitComplete();
        return;
    }
    sdk().Init(Callback::bindStatic<&FacebookController::OnFBInitComplete>(),
               platform::Delegate<bool>::bindStatic<&FacebookController::OnHideUnity>());
}

void FacebookController::OnFBInitComplete() {
    if (initComplete) return;
    IsConnected = sdk().IsLoggedIn();
    if (sdk().IsInitialized()) {
        // Must be up before CallFBLogin, which answers "not connected" as long as it is down.
        initComplete = true;
        sdk().ActivateApp();
        if (_forceConnect || IsConnected) {
            // The login takes over the continuation. Emptying the slot keeps the test below from
            // running it before the login has ended.
            Callback suite = std::move(_onInitComplete);
            _onInitComplete = {};
            CallFBLogin(std::move(suite));
        }
    }
    // Still filled when the SDK did not initialise, or when nobody is logged in and no login was
    // forced. The caller then goes on without a connection.
    if (_onInitComplete) {
        Callback suite = std::move(_onInitComplete);
        _onInitComplete = {};
        suite();
    }
}

// --- login

void FacebookController::CallFBLogin(Callback onComplete) {
    // Not ready: answer at once, not connected, so no caller waits for ever.
    if (!initComplete) {
        IsConnected = false;
        if (onComplete) onComplete();
        return;
    }
    _onLoginComplete = std::move(onComplete);
    bool redemande = false;
    // A connected player without user_link is asked for it again from version 3.0 on, and only
    // when more than ten days have passed: a gap of 864000 s does not ask, 864001 s does. With no
    // date stored, dernier is 0 and the gap is the whole timestamp.
    if (!grantedPermissions || !contient(*grantedPermissions, "user_link")) {
        const double version = versionGraph(sdk().GraphApiVersion());
        const std::int32_t dernier = platform::savedPreferences().GetInt("last_demande_user_link", 0);
        // Widened to 64 bits before the subtraction, so the gap can't overflow 32 bits.
        const std::int64_t ecart = std::int64_t{ModelPrincipal::GetTimeStampDevice()} - dernier;
        redemande = version >= 3.0 && ecart > kDelaiRedemande;
    }
    if (redemande || !IsConnected) {
        // Written before the dialog opens, so a refused or abandoned dialog counts as a request
        // too and starts the ten days again.
        platform::savedPreferences().SetInt("last_demande_user_link", ModelPrincipal::GetTimeStampDevice());
        sdk().LogInWithReadPermissions(
            {"public_profile", "user_link"},
            platform::Delegate<const platform::SocialLoginResult&>::bindStatic<&FacebookController::HandleFBLoginResult>());
        return;
    }
    // Nothing to ask: the handler can take an empty result, because it reads the session from the
    // SDK and not from its argument.
    HandleFBLoginResult({});
}

void FacebookController::HandleFBLoginResult(const platform::SocialLoginResult&) {
    IsConnected = sdk().IsLoggedIn();
    const auto jeton = sdk().CurrentAccessToken();
    // A connection needs both a session and a token. With either missing, the caller is released
    // at once with IsConnected false.
    if (!IsConnected || !jeton) {
        IsConnected = false;
        Callback suite = std::move(_onLoginComplete);
        _onLoginComplete = {};
        if (suite) suite();
        return;
    }
    FB_ID = jeton->userId;
    grantedPermissions = jeton->permissions;
    const std::string champs = "id,first_name,name,last_name,picture.width(" + std::to_string(WIDTH_IMG) +
                               ").height(" + std::to_string(WIDTH_IMG) + ").type(square){url},locale,link";
    sdk().Api("me", platform::SocialHttpMethod::Get, {{"fields", champs}, {"access_token", FB_Token()}},
              platform::Delegate<const platform::SocialResult&>::bindStatic<&FacebookController::_loginInfosComplete>());
}

void FacebookController::_loginInfosComplete(const platform::SocialResult& r) {
    Callback suite = std::move(_onLoginComplete);
    _onLoginComplete = {};
    // Without a profile the login is undone entirely, in the SDK and here, so the game does not
    // stay connected with no name.
    if (r.rawResult.empty() || !r.error.empty()) {
        sdk().LogOut();
        effacerSession();
        if (suite) suite();
        return;
    }
    const platform::Json& d = r.resultDictionary;
    if (d.is_object()) {
        // A field that is missing or not a string reads as empty; calling get on another JSON type
        // would throw.
        auto texte = [&](const char* cle) {
            return d.contains(cle) && d[cle].is_string() ? d[cle].get<std::string>() : std::string();
        };
        Fb_name = texte("name");
        Fb_lname = texte("last_name");
        Fb_fname = texte("first_name");
        Fb_UserLink = texte("link");
        const std::string locale = texte("locale");
        // The first two letters give the language: "fr_FR" becomes "fr", and no locale becomes
        // "en".
        Fb_lang = locale.empty() ? "en" : locale.substr(0, 2);
        _FriendsDatas[FB_ID] = AmiFB::FromObject(d, false);
    }
    DeleteRequests();
    // Success releases the caller 1.5 s later, while the failures above do so immediately. Code
    // that follows a login must allow for both.
    if (suite) SetTimeout::Add(suite, 1.5f);
}

// Clears only the game's own copy of the session. The SDK is logged out by the callers, just
// before this.
void FacebookController::effacerSession() {
    IsConnected = false;
    FB_ID.clear();
    Fb_fname.clear();
    Fb_UserLink.clear();
    Fb_lang.clear();
    Fb_lname.clear();
    Fb_name.clear();
}

// --- added permissions

void FacebookController::GetReadPermissions(const std::vector<std::string>& permissions, Callback after) {
    if (!grantedPermissions) grantedPermissions.emplace();
    std::vector<std::string> manquantes;
    // Keeps what is really left to ask: with "a" granted, a request for "a", "b", "b" and a blank
    // leaves "b" alone. When nothing is left, no dialog opens and the caller goes on at once.
    for (const auto& p : permissions)
        if (!p.empty() && !contient(*grantedPermissions, p) && !contient(manquantes, p)) manquantes.push_back(p);
    if (manquantes.empty() || !initComplete) {
        if (after) after();
        return;
    }
    _afterPermissions = std::move(after);
    sdk().LogInWithReadPermissions(
        manquantes,
        platform::Delegate<const platform::SocialLoginResult&>::bindStatic<&FacebookController::HandleMAJPermissions>());
}

void FacebookController::HandleMAJPermissions(const platform::SocialLoginResult&) {
    IsConnected = sdk().IsLoggedIn();
    if (IsConnected) {
        if (const auto jeton = sdk().CurrentAccessToken()) {
            FB_ID = jeton->userId;
            if (!grantedPermissions) grantedPermissions.emplace();
            // Merged into the known permissions without duplicates, where HandleFBLoginResult
            // replaces the whole list.
            for (const auto& p : jeton->permissions)
                if (!contient(*grantedPermissions, p)) grantedPermissions->push_back(p);
        }
    }
    // Runs after a refusal as well, and carries no result to tell the two apart.
    Callback suite = std::move(_afterPermissions);
    _afterPermissions = {};
    if (suite) suite();
}

// --- logout

void FacebookController::CallFBLogout() {
    if (!initComplete) return;
    sdk().LogOut();
    Friends.reset();
    FriendsIDs.reset();
    effacerSession();
}

// --- app links

void FacebookController::GetInvokeURI(platform::Delegate<const std::string&> onComplete, bool forInstallTracking) {
    if (!sdk().IsInitialized()) {
        Logger::LogError("[Facebook] GetInvokeURI : Facebook not ready");
        // An empty link is still an answer, so the caller is not left waiting.
        if (onComplete) onComplete(std::string());
        return;
    }
    OnCompleteGetInvokeURI = std::move(onComplete);
    auto retour = platform::Delegate<const platform::SocialAppLink&>::bindStatic<&FacebookController::InvokeURIRecived>();
    if (forInstallTracking) sdk().FetchDeferredAppLinkData(retour);
    else sdk().GetAppLink(retour);
}

namespace {
// Scheme, host and path of a link; its query values hidden, as a link may
// carry a campaign's or a friend's ids.
std::string lienMasque(const std::string& url) {
    // Whichever mark comes first decides: after a "#" the rest is a fragment and is dropped whole.
    // As an example, "p?a=1&&b#x" gives "p?a=***&b": the value is hidden, the empty pair skipped,
    // the bare key kept and the fragment removed.
    const auto q = url.find_first_of("?#");
    if (q == std::string::npos) return url;
    std::string s = url.substr(0, q);
    if (url[q] == '#') return s;
    std::string query = url.substr(q + 1);
    const auto frag = query.find('#');
    if (frag != std::string::npos) query.erase(frag);
    std::string sortie;
    std::size_t i = 0;
    // The bound includes size(), so a trailing "&" or an empty query reads one last empty pair,
    // which is skipped. substr accepts that position, and i then moves past the end and stops the
    // loop.
    while (i <= query.size()) {
        auto fin = query.find('&', i);
        if (fin == std::string::npos) fin = query.size();
        const std::string paire = query.substr(i, fin - i);
        if (!paire.empty()) {
            const auto eq = paire.find('=');
            sortie += (sortie.empty() ? "" : "&") + paire.substr(0, eq) + (eq == std::string::npos ? "" : "=***");
        }
        i = fin + 1;
    }
    return sortie.empty() ? s : s + "?" + sortie;
}
}  // namespace

void FacebookController::InvokeURIRecived(const platform::SocialAppLink& l) {
    const std::string url = !l.url.empty() ? l.url : l.targetUrl;
    // The log receives only the masked links and a mark that a raw reply was present.
    Logger::LogErrorToServer("[Facebook] InvokeURIRecived", l.rawResult.empty() ? "" : "(raw)", lienMasque(l.url),
                             lienMasque(l.targetUrl));
    auto& prefs = platform::savedPreferences();
    // The first link that is not empty stays for good. As long as the stored one is empty, a later
    // call may still fill it.
    if (prefs.GetString("FirstInvokeURL", "").empty()) {
        prefs.SetString("FirstInvokeURL", url);
        prefs.SetString("FirstInvokeRAW", l.rawResult);
    }
    auto suite = std::move(OnCompleteGetInvokeURI);
    OnCompleteGetInvokeURI = {};
    if (suite) suite(url);
}

// --- token, reset, dialogs

std::string FacebookController::FB_Token() {
    const auto jeton = sdk().CurrentAccessToken();
    return jeton ? jeton->tokenString : std::string();
}

// No connection and a token without text both give nullopt, so a value returned here is never an
// empty string.
std::optional<std::string> FacebookController::AccessToken() {
    if (!IsConnected) return std::nullopt;
    std::string t = FB_Token();
    if (t.empty()) return std::nullopt;
    return t;
}

// Continuations held here are dropped without being run. The login, the profile and the granted
// permissions are left as they are.
void FacebookController::OnResetGame() {
    ActionEnCours = false;
    _inviteComplete = {};
    // A reset while the friends' retry dialog is up must leave no fetch running.
    _gettingFriends = false;
    _friendListWaiting = false;
    _completeGetFriends = {};
    _askPermWarning.reset();
    _askPermGetFriends = false;
    _gateComplete = {};
    _ResetInvites();
    _ResetFeeds();
}

void FacebookController::OnHideUnity(bool isGameShown) {
    // The game is slowed to a fifth of its speed, not stopped, while the SDK hides it. Without a
    // running engine the call does nothing.
    if (auto* e = platform::Engine::currentOrNull()) e->setTimeScale(isGameShown ? 1.0 : 0.2);
}

// Accepts 1 to 32 decimal digits; a sign, a space or a letter anywhere refuses the id.
bool FacebookController::IdUtilisateurValide(const std::string& id) {
    return !id.empty() && id.size() <= 32 && id.find_first_not_of("0123456789") == std::string::npos;
}

// Expects two valid user ids around exactly one underscore: "12_34" passes, while "12", "12_" and
// "1_2_3" fail.
bool FacebookController::IdRequeteValide(const std::string& id) {
    const auto u = id.find('_');
    if (u == std::string::npos || id.find('_', u + 1) != std::string::npos) return false;
    return IdUtilisateurValide(id.substr(0, u)) && IdUtilisateurValide(id.substr(u + 1));
}

void FacebookController::ResetForTesting() {
    initComplete = IsConnected = false;
    FB_ID.clear();
    Fb_name.clear();
    Fb_fname.clear();
    Fb_lname.clear();
    Fb_lang.clear();
    Fb_UserLink.clear();
    grantedPermissions.reset();
    ActionEnCours = ConnexionEnCours = false;
    _onInitComplete = {};
    _forceConnect = false;
    _onLoginComplete = {};
    _afterPermissions = {};
    OnCompleteGetInvokeURI = {};
    Friends.reset();
    FriendsIDs.reset();
    // The records are disposed while the map still holds them, then the map is cleared.
    for (auto& [id, a] : _FriendsDatas) a->Dispose();
    _FriendsDatas.clear();
    OnResetGame();
    _hasUserFriendsPermission = false;
    _requestsDeleted = false;
    _onLoginFacebookComplete = {};
    AmiFB::ResetForTesting();
}

void FacebookController::InstallViewHooks() {
    LevelSocial::FeedHook = LevelSocial::Partage::bindStatic<&FacebookController::Feed>();
    // Read at each call, so a later change of affichage_bouton counts without installing the hook
    // again.
    ShellServices::Get().BoutonSocialAffiche = [] { return ModelSocial::affichage_bouton > 0; };
    // Asked before a Facebook-only screen when the player never linked an account.
    ShellServices::Get().AfficherPopUpConnexionFacebook = [](platform::Callback connecter, platform::Callback annuler) {
        auto d = std::make_shared<DataPopup_ConnectFacebook>();
        d->forceOnTop = d->forceAffichage = true;
        d->showSame = true;
        d->ConnectFbAction = std::move(connecter);
        d->CancelAction = std::move(annuler);
        PopUpsManager::InstancierPopUp(d);
    };
}

void FacebookController::InstallHooks() {
    ShellServices::Get().CallFacebookLogin = [](platform::Delegate<bool> fini) { CallFacebookLogin(std::move(fini)); };
    ShellServices::Get().CallFacebookLogout = [] { CallFacebookLogout(); };
    ShellServices::Get().FacebookName = [] { return Fb_name; };
    ResetSteps::Register(ResetSteps::Step::FacebookController_OnResetGame,
                         platform::Callback::bindStatic<&FacebookController::OnResetGame>());
    // The share texts' player values: the profile's names while connected,
    // the piggy bank as money and the game's language.
    Texte::FeedSources sources;
    // These are functions and not copied values, so a login, a logout or a change of language
    // after this call shows in the next text built.
    sources.firstName = [] { return IsConnected ? Fb_fname : std::string(); };
    sources.lastName = [] { return IsConnected ? Fb_lname : std::string(); };
    sources.piggyBank = [] { return ModelPrincipal::FormatCurrency(ModelJoueur::Tirelire, true); };
    sources.language = [] { return ModelJoueur::Langue; };
    Texte::SetFeedSources(sources);
}

// Not tied to the login: the purchase is passed on with or without a connected player.
void FacebookController::LogPurchase(float amount, const std::string& currency) {
    sdk().LogPurchase(amount, currency);
}
