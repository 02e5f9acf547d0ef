#include "home/ModelNotif.h"

#include <algorithm>

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/SetTimeout.h"
#include "foundation/TypeFromServer.h"
#include "home/ModelNotifs.h"
#include "net/ModelPrincipal.h"
#include "net/ParamServeur.h"
#include "platform/JsonAccess.h"

using platform::Callback;
using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

namespace {
// A card's fields are only shown: a value of another kind is passed over and
// the field keeps what it had, so one odd card never refuses a login.
void lireTexte(const Json& o, const char* key, std::string& cible) {
    if (const auto* v = platform::jsonMember(&o, key); v && v->is_null()) cible.clear();
    else if (auto t = ExtensionsDico::TryText(v)) cible = std::move(*t);
}
void lireEntier(const Json& o, const char* key, std::int32_t& cible) {
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, key))) cible = *n;
}
std::vector<std::string> textes(const Json& o, const char* key) {
    const Json* l = ExtensionsDico::GetList(&o, key);
    return l ? EcrituresDifferees::Textes(*l) : std::vector<std::string>{};
}
void ajouterUneFois(std::vector<Callback>& liste, const Callback& cb) {
    if (std::find(liste.begin(), liste.end(), cb) == liste.end()) liste.push_back(cb);
}
void retirer(std::vector<Callback>& liste, const Callback& cb) {
    liste.erase(std::remove(liste.begin(), liste.end(), cb), liste.end());
}
// Runs a list taken out first, so a callback that adds or removes does not
// disturb the run.
void lancer(std::vector<Callback>& liste) {
    auto copie = std::move(liste);
    liste.clear();
    for (const auto& cb : copie) cb();
}
}  // namespace

ModelNotif::ModelNotif(const Json& data) { FromObject(data); }

// The timer entry and the picture completion are bound to the record and are
// skipped once it is gone; nothing here may reach other services at exit.
ModelNotif::~ModelNotif() = default;

std::string ModelNotif::CompleterUrlImage(const std::string& url) {
    // A folder given relative to the server is read from the server's base, as the other media are.
    if (url.find("//") == std::string::npos) return ParamServeur::AvecPrefixe(ParamServeur::URL_IMAGES_NOTIFS + url);
    std::string r = url.starts_with("//") ? "https:" + url : url;
    const std::string& sd = ParamServeur::URL_IMAGES_NOTIFS_SD;
    const std::string& hd = ParamServeur::URL_IMAGES_NOTIFS;
    if (sd.empty() || sd == hd) return r;
    for (std::size_t pos = r.find(sd); pos != std::string::npos; pos = r.find(sd, pos + hd.size()))
        r.replace(pos, sd.size(), hd);
    return r;
}

void ModelNotif::Lire(const Json& o) {
    lireTexte(o, "urlImage", urlImage);
    lireEntier(o, "titre", titre);
    lireEntier(o, "texte", texte);
    lireTexte(o, "urlLink", urlLink);
    lireTexte(o, "urlTarget", urlTarget);
    if (platform::jsonMember(&o, "replaceFrom")) replaceFrom = textes(o, "replaceFrom");
    if (platform::jsonMember(&o, "replaceTo")) replaceTo = textes(o, "replaceTo");
    lireEntier(o, "from", from);
    lireEntier(o, "to", to);
    if (const auto* v = platform::jsonMember(&o, "promo")) promo = Utilities::TypeFromServer::TryGetInt(v) == 1;
    // A bonus amount replaces both lists; the e-mail bonus wins.
    for (const char* bonus : {"bonus_email", "bonus_profil"}) {
        if (const auto* v = platform::jsonMember(&o, bonus)) {
            replaceFrom = {std::string("{") + bonus + "}"};
            replaceTo = {ExtensionsDico::TextOf(*v)};
            break;
        }
    }
    if (!urlImage.empty()) urlImage = CompleterUrlImage(urlImage);
}

void ModelNotif::QueueImage() {
    if (urlImage.empty()) return;
    // News pictures change under the same name: never cached, always fetched.
    ModelNotifs::imageLoader().AddToLoad(urlImage, ImageLoader::OnComplete::bind<&ModelNotif::_ImageLoaded>(this), {},
                                         false, true, false, false);
}

void ModelNotif::FromObject(const Json& data) {
    Lire(data);
    QueueImage();
}

void ModelNotif::_ImageLoaded(const TexturePtr& t) {
    texture = t;
    imageLoaded = true;
    lancer(ChargementImageCallbacks);
}

void ModelNotif::LancerChargementImage(const Callback& onComplete) {
    if (!imageLoaded && !urlImage.empty()) {
        if (onComplete) ajouterUneFois(ChargementImageCallbacks, onComplete);
        auto& q = ModelNotifs::imageLoader();
        q.Prioritize(urlImage);
        q.Start();
        return;
    }
    onComplete();
}

void ModelNotif::RemoveChargementImageCallback(const Callback& onComplete) { retirer(ChargementImageCallbacks, onComplete); }
void ModelNotif::RemoveAllChargementCallbacks() { ChargementImageCallbacks.clear(); }

bool ModelNotif::PromoIsActive() const { return promo && ModelPrincipal::GetTempsRestantTo(to) > 15; }

std::int32_t ModelNotif::TempsRestant() const { return std::max(0, ModelPrincipal::GetTempsRestantTo(to)); }

void ModelNotif::AddOnPromoComplete(const Callback& onComplete) {
    if (!onComplete) return;
    if (!promo) {
        onComplete();
        return;
    }
    ajouterUneFois(PromoCompleteCallbacks, onComplete);
    SetTimeout::ForceNow(Callback::bind<&ModelNotif::_CheckFinPromo>(this));
}

void ModelNotif::RemoveOnPromoComplete(const Callback& onComplete) { retirer(PromoCompleteCallbacks, onComplete); }
void ModelNotif::RemoveAllOnPromoComplete() { PromoCompleteCallbacks.clear(); }

void ModelNotif::_CheckFinPromo() {
    const auto self = Callback::bind<&ModelNotif::_CheckFinPromo>(this);
    const std::int32_t s = ModelPrincipal::GetTempsRestantTo(to);
    if (s > 0) {
        SetTimeout::Add(self, static_cast<float>(s) + 1.f);
        return;
    }
    SetTimeout::Remove(self);
    lancer(PromoCompleteCallbacks);
}

void ModelNotif::Dispose() {
    SetTimeout::Remove(Callback::bind<&ModelNotif::_CheckFinPromo>(this));
    ModelNotifs::imageLoader().Remove(ImageLoader::OnComplete::bind<&ModelNotif::_ImageLoaded>(this));
    ChargementImageCallbacks.clear();
    PromoCompleteCallbacks.clear();
    texture.reset();
}
