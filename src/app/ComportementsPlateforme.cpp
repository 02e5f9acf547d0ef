#include "app/ComportementsPlateforme.h"

#include <memory>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "foundation/Logger.h"
#include "foundation/TypeFromServer.h"
#include "net/ExternalURLs.h"
#include "net/ModelPrincipal.h"
#include "platform/Json.h"
#include "platform/SavedPreferences.h"

namespace {

// "fb_accounts" as an object, or nothing when it is empty or not an object.
std::optional<platform::Json> lireComptes() {
    const std::string texte = platform::savedPreferences().GetString("fb_accounts", "");
    if (texte.empty()) return platform::Json::object();
    auto j = platform::parseJson(texte);
    if (!j || !j->is_object()) return std::nullopt;
    return j;
}

// A saved value that does not read as a player number counts as absent.
std::int32_t numero(const platform::Json& v) {
    if (!v.is_number() && !v.is_string()) return -1;
    try {
        return Utilities::TypeFromServer::GetInt(v);
    } catch (...) {
        return -1;
    }
}

// What runs when no flow was installed: nothing leaves, the log says why.
class FluxAbsent final : public IInit {
public:
    // Keeps the version asked for, so a repeated InitV1 or InitV2 sees a match and stops early.
    explicit FluxAbsent(Version v) : version_(v) {}
    Version version() const override { return version_; }
    void Cancel() override {}
    void Preinit() override {}
    void OnInitComplete() override { Logger::LogError("[Comportementplateforme] no login flow installed"); }
    void DoLogin() override {}
    void LoginComplete() override {}
    void CheckEtatJeu() override {}

private:
    Version version_;
};

}  // namespace

std::unique_ptr<IInit> ComportementsPlateforme::creer(IInit::Version version) {
    if (fabrique_)
        if (auto flux = fabrique_(version)) return flux;
    return std::make_unique<FluxAbsent>(version);
}

IInit& ComportementsPlateforme::MyInit() {
    if (!myInit_) choisir();
    return *myInit_;
}

// Only creates the flow; Preinit is left to the caller, unlike in InitV1 and InitV2. An unreadable
// account record counts as no accounts. For example, -1 with {"a":5} gives V2, while 0 with {}
// gives V1.
void ComportementsPlateforme::choisir() {
    auto& prefs = platform::savedPreferences();
    const std::int32_t no = prefs.GetInt("no_joueur", -1);
    bool comptes = false;
    if (auto j = lireComptes()) comptes = !j->empty();
    if (no > 0 || comptes) {
        Logger::LogError("[Comportementplateforme] ModeV2");
        myInit_ = creer(IInit::Version::V2);
    } else {
        Logger::LogError("[Comportementplateforme] ModeV1");
        myInit_ = creer(IInit::Version::V1);
    }
}

void ComportementsPlateforme::InitV2() {
    Logger::LogError("[Comportementplateforme] Force ModeV2");
    if (myInit_ && myInit_->version() == IInit::Version::V2) return;
    Logger::LogError("[Comportementplateforme] Force ModeV2 OK");
    // The assignment destroys the previous flow, so a reference obtained earlier from MyInit must
    // not be used after this.
    myInit_ = creer(IInit::Version::V2);
    myInit_->Preinit();
}

void ComportementsPlateforme::InitV1() {
    Logger::LogError("[Comportementplateforme] Force ModeV1");
    if (myInit_ && myInit_->version() == IInit::Version::V1) return;
    Logger::LogError("[Comportementplateforme] Force ModeV1 OK");
    myInit_ = creer(IInit::Version::V1);
    myInit_->Preinit();
}

void ComportementsPlateforme::AfficheMobileRating() {
    ExternalURLs::OpenURLInBrowser(ModelPrincipal::url_google_store.value_or(GameController::URL_STORE));
}

std::int32_t ComportementsPlateforme::GetNoJoueur(const std::string& idfb) {
    if (idfb.empty()) return platform::savedPreferences().GetInt("no_joueur", -1);
    auto j = lireComptes();
    // The key is checked first because operator[] on a mutable JSON object would insert a null for
    // a missing one.
    if (!j || !j->contains(idfb)) return -1;
    const platform::Json& v = (*j)[idfb];
    const std::int32_t n = numero(v);
    // A stored integer -1 is a legitimate "no number" and stays quiet; a null or an object also
    // yields -1 but is logged.
    if (n == -1 && !(v.is_number_integer() && v.get<std::int64_t>() == -1))
        Logger::LogError("[Comportementplateforme] unreadable saved player number dropped");
    return n;
}

void ComportementsPlateforme::AddNoJoueur(const std::string& idfb, std::int32_t no_joueur) {
    if (idfb.empty()) platform::savedPreferences().SetInt("no_joueur", no_joueur);
    else AddFacebookAccount(idfb, no_joueur);
}

void ComportementsPlateforme::AddFacebookAccount(const std::string& idfb, std::int32_t no_joueur) {
    // An existing entry for the same id is overwritten; a record that cannot be read is replaced
    // by one holding just this entry.
    platform::Json j = lireComptes().value_or(platform::Json::object());
    j[idfb] = no_joueur;
    platform::savedPreferences().SetString("fb_accounts", platform::toCompactJson(j));
}

void ComportementsPlateforme::ResetNumeroJoueur(std::int32_t idj) {
    auto& prefs = platform::savedPreferences();
    if (prefs.GetInt("no_joueur", -1) == idj) prefs.SetInt("no_joueur", -1);
    if (platform::savedPreferences().GetString("fb_accounts", "").empty()) return;
    auto j = lireComptes();
    if (!j) return;
    // Keys are gathered before erasing, since erasing inside the loop would invalidate its
    // iterator. Several ids may share the number: resetting 7 in {"a":7,"b":9,"c":7} leaves
    // {"b":9}.
    std::vector<std::string> cles;
    for (auto it = j->begin(); it != j->end(); ++it)
        if (numero(it.value()) == idj) cles.push_back(it.key());
    if (cles.empty()) return;
    for (const auto& c : cles) j->erase(c);
    prefs.SetString("fb_accounts", platform::toCompactJson(*j));
}

// The flow already selected stays in place; only the saved record changes.
void ComportementsPlateforme::ResetAllIds() {
    auto& prefs = platform::savedPreferences();
    prefs.SetInt("no_joueur", -1);
    prefs.SetString("fb_accounts", "");
}

// The installed factory is kept, so the next MyInit still builds its flow through it.
void ComportementsPlateforme::ResetForTesting() {
    myInit_.reset();
    pages_ = nullptr;
    HasIframe = false;
}
