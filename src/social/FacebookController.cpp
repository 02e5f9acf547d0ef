#include "social/FacebookController.h"

#include "foundation/Logger.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/SavedPreferences.h"

using platform::DeviceServices;

namespace {
// The SDK covers the game while it initialises: the game runs slower.
void ralentir(bool oui) {
    if (auto* e = platform::Engine::currentOrNull()) e->setTimeScale(oui ? 0.2 : 1.0);
}
}  // namespace

void FacebookController::Init(platform::Callback onComplete, bool forceConnect) {
    ConnexionEnCours = false;
    ActionEnCours = false;
    onComplete_ = std::move(onComplete);
    forceConnect_ = forceConnect;
    auto& sdk = DeviceServices::Social();
    if (sdk.IsInitialized()) {
        sdkPret();
        return;
    }
    if (initEnCours_) return;  // the SDK's answer finishes this call too
    initEnCours_ = true;
    ralentir(true);
    sdk.Initialise(platform::Callback::bindStatic<&FacebookController::sdkPret>());
}

void FacebookController::sdkPret() {
    if (initEnCours_) ralentir(false);
    initEnCours_ = false;
    auto& sdk = DeviceServices::Social();
    IsConnected = sdk.IsLoggedIn();
    if (sdk.IsInitialized()) sdk.ActivateApp();
    if (sdk.IsInitialized() && (forceConnect_ || IsConnected)) {
        ConnexionEnCours = true;
        sdk.LogIn(platform::Delegate<bool>::bindStatic<&FacebookController::loginTermine>());
        return;
    }
    terminer();
}

void FacebookController::loginTermine(bool ok) {
    ConnexionEnCours = false;
    auto& sdk = DeviceServices::Social();
    IsConnected = ok && sdk.IsLoggedIn();
    if (IsConnected) {
        FB_ID = sdk.UserId();
        Fb_lang = sdk.UserLocale();
    }
    terminer();
}

void FacebookController::terminer() {
    // onComplete runs once: a later answer finds it spent.
    auto cb = std::move(onComplete_);
    onComplete_ = {};
    cb();
}

void FacebookController::GetFBUserDatas(const std::string& id, platform::Delegate<const AmiFB&> retour) {
    if (auto it = profils_.find(id); it != profils_.end()) {
        retour(it->second);
        return;
    }
    if (id.empty()) {
        retour(AmiFB{});
        return;
    }
    DeviceServices::Social().Profile(
        id, platform::Delegate<const platform::SocialProfile&>::lambda([id, retour](const platform::SocialProfile& p) {
            AmiFB a{p.id, p.first_name, p.name, p.last_name, p.picture, p.gender, p.locale, p.error};
            if (!a.error) profils_[id] = a;
            retour(a);
        }));
}

void FacebookController::GetInvokeURI(platform::Delegate<const std::string&> onComplete, bool) {
    auto& sdk = DeviceServices::Social();
    if (!sdk.IsInitialized()) {
        Logger::Log("[Facebook] GetInvokeURI : Facebook not ready");
        onComplete(std::string());
        return;
    }
    sdk.DeferredAppLink(platform::Delegate<const std::string&>::lambda([onComplete](const std::string& lien) {
        auto& prefs = platform::savedPreferences();
        if (!lien.empty() && !prefs.HasKey("FirstInvokeURL")) {
            prefs.SetString("FirstInvokeURL", lien);
            prefs.SetString("FirstInvokeRAW", lien);
        }
        onComplete(lien);
    }));
}

std::optional<std::string> FacebookController::AccessToken() {
    if (!IsConnected) return std::nullopt;
    std::string t = DeviceServices::Social().AccessToken();
    if (t.empty()) return std::nullopt;
    return t;
}

void FacebookController::OnResetGame() { ActionEnCours = false; }

void FacebookController::ResetForTesting() {
    IsConnected = false;
    FB_ID.clear();
    Fb_lang.clear();
    Fb_UserLink.clear();
    ConnexionEnCours = ActionEnCours = false;
    onComplete_ = {};
    forceConnect_ = false;
    initEnCours_ = false;
    profils_.clear();
}
