/*
 * Reads one commercial offer into a plain value, then, as a separate step, copies what its type
 * implies into the shared state of ModelPopups. FromObject does both at once, while a staged
 * reader calls Lire first and AppliquerDrapeaux when its writes are applied.
 */
#include "home/ModelPopupCommercial.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "home/ModelPopups.h"
#include "platform/JsonAccess.h"

using Utilities::ExtensionsDico;

namespace {
// An offer's fields are only shown: a value of another kind is passed over
// and the field keeps what it had, so one odd offer never refuses a login.
void lireTexte(const platform::Json& o, const char* key, std::string& cible) {
    // An explicit null empties the text, whereas an absent key leaves it as it was.
    if (const auto* v = platform::jsonMember(&o, key); v && v->is_null()) cible.clear();
    else if (auto t = ExtensionsDico::TryText(v)) cible = std::move(*t);
}
void lireEntier(const platform::Json& o, const char* key, std::int32_t& cible) {
    if (auto n = Utilities::TypeFromServer::TryGetInt(platform::jsonMember(&o, key))) cible = *n;
}
}  // namespace

ModelPopupCommercial ModelPopupCommercial::Lire(const platform::Json& o) {
    ModelPopupCommercial p;
    lireTexte(o, "type", p.type);
    lireEntier(o, "base", p.gain_base);
    lireEntier(o, "promo", p.gain_promo);
    lireTexte(o, "id_pay", p.id_pay);
    lireEntier(o, "reste", p.reste);
    lireTexte(o, "prix", p.prix);
    lireEntier(o, "from", p.from);
    lireEntier(o, "to", p.to);
    lireTexte(o, "url", p.url);
    return p;
}

// Flags are raised here and not lowered, so a caller replacing an offer must clear the old state
// first. A "promo_offer" raises none: its times alone decide.
void ModelPopupCommercial::AppliquerDrapeaux() const {
    if (type == "free_offer") {
        ModelPopups::hasFreeOffer = true;
        ModelPopups::free_offer = true;
    } else if (type == "welcome_offer") {
        ModelPopups::hasWelcomeOffer = true;
        ModelPopups::welcome_reste = reste;
    }
}

ModelPopupCommercial ModelPopupCommercial::FromObject(const platform::Json& data_popup) {
    ModelPopupCommercial p = Lire(data_popup);
    p.AppliquerDrapeaux();
    return p;
}
