/*
 * Builds a gem pack in two stages. FromObject makes the record from the server's JSON, with its
 * gems, product id and picture address; UpdateDatas later fills in the texts and price known to
 * the store. Until that second stage the price and title are empty.
 */
#include "shop/ModelPaiement.h"

#include "foundation/TypeFromServer.h"
#include "net/ParamServeur.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::TypeFromServer;

namespace {
// The picture's name goes into an address: anything but plain name characters is escaped.
std::string echapper(const std::string& texte) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r;
    // The bytes must be unsigned: a negative char would index outside the hex table. A two-byte
    // UTF-8 letter gives two escapes, as C3 A9 gives "%C3%A9".
    for (unsigned char c : texte) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            r += static_cast<char>(c);
        else
            r += {'%', hex[c >> 4], hex[c & 15]};
    }
    return r;
}
// Ids and picture names may come as text or as a whole number, 12 giving "12"; any other kind
// gives an empty string.
std::string texte(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(TypeFromServer::GetInt(v));
    return {};
}
}  // namespace

// Removes "promo" wherever it stands, not only at the end: "pack5promo" gives "pack5". The search
// restarts from the beginning after each cut, so none is left in the result.
std::string ModelPaiement::id_paiement_stripped() const {
    std::string r = id_paiement;
    for (std::size_t p; (p = r.find("promo")) != std::string::npos;) r.erase(p, 5);
    return r;
}

std::shared_ptr<ModelPaiement> ModelPaiement::FromObject(const Json& o) {
    auto p = std::make_shared<ModelPaiement>();
    if (const Json* v = platform::jsonMember(&o, "gem_payant")) p->gem_payant = TypeFromServer::GetInt(v);
    if (const Json* v = platform::jsonMember(&o, "gem_offert_normal")) p->gem_offert_normal = TypeFromServer::GetInt(v);
    if (const Json* v = platform::jsonMember(&o, "gem_offert_promo")) p->gem_offert_promo = TypeFromServer::GetInt(v);
    // Only 1 means a promotion; other numbers read as false.
    if (const Json* v = platform::jsonMember(&o, "is_promo")) p->is_promo = TypeFromServer::GetInt(v) == 1;
    if (const Json* v = platform::jsonMember(&o, "payment_id")) p->id_paiement = texte(*v);
    if (const Json* v = platform::jsonMember(&o, "image")) {
        std::string url = ParamServeur::URL_IMAGES_PAIEMENTS;
        // The first "{id}" alone is replaced, and an address without it is used unchanged. With no
        // "image" key, image stays empty and the tile asks for no picture.
        if (auto at = url.find("{id}"); at != std::string::npos) url.replace(at, 4, echapper(texte(*v)));
        p->image = std::move(url);
    }
    return p;
}

void ModelPaiement::UpdateDatas(const platform::StoreProductMetadata& m) {
    prix = m.localizedPriceString;
    titre = m.localizedTitle;
    description = m.localizedDescription;
    currency = m.isoCurrencyCode;
    prix_currency = m.localizedPrice;
}
