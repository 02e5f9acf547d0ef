/*
 * Turns one gift object of a reply into a record in two stages: Lire converts the keys that are
 * present into optionals, and Appliquer copies only the filled ones onto the gift. A failed
 * conversion therefore happens before any field is written, and a Lecture can be kept and applied
 * later. GetURL works out the picture address from the stored fields on each call.
 */
#include "cave/ModelCadeauCaverne.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/TypeFromServer.h"
#include "net/ParamServeur.h"
#include "net/RemplacerTout.h"
#include "foundation/ExtensionsDico.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::TypeFromServer;

namespace {

std::optional<std::int32_t> entier(const Json& o, std::string_view k) {
    if (const Json* v = platform::jsonMember(&o, k)) return TypeFromServer::GetInt(v);
    return std::nullopt;
}

std::optional<std::string> texte(const Json& o, std::string_view k) {
    if (const Json* v = platform::jsonMember(&o, k)) return EcrituresDifferees::TexteStrict(*v, k);
    return std::nullopt;
}

// A name or description: an object of languages or one text for all.
std::optional<TexteMultiLangue> multi(const Json& o, std::string_view k) {
    // A value of another kind, such as a number, counts as absent rather than as an error, so the
    // text already held stays.
    const Json* v = platform::jsonMember(&o, k);
    if (!v) return std::nullopt;
    if (v->is_object()) return TexteMultiLangue(*v);
    if (v->is_string()) return TexteMultiLangue(std::string_view(v->get_ref<const std::string&>()));
    return std::nullopt;
}

template <class T>
void poser(T& champ, const std::optional<T>& v) {
    if (v) champ = *v;
}

}  // namespace

ModelCadeauCaverne::Lecture ModelCadeauCaverne::Lire(const Json& o) {
    Lecture l;
    // The empty Lecture returned for a non-object changes nothing when applied.
    if (!o.is_object()) return l;
    l.type = entier(o, "type");
    l.name = multi(o, "nom");
    l.info = multi(o, "description");
    if (const Json* v = platform::jsonMember(&o, "tirelire_prix")) l.prix = TypeFromServer::GetFloat(v);
    l.pp_prix = entier(o, "pp_unlock");
    l.position = entier(o, "position");
    l.unlock = entier(o, "tirelire_unlock");
    l.etat = texte(o, "etat_cadeau");
    l.time = entier(o, "time");
    // Its picture only shows it: an address of another kind is passed over.
    if (auto u = Utilities::ExtensionsDico::TryText(platform::jsonMember(&o, "url_image"))) l.url = *u;
    l.nb_gems = entier(o, "gem");
    return l;
}

void ModelCadeauCaverne::Appliquer(const Lecture& l) {
    poser(type, l.type);
    poser(name, l.name);
    poser(info, l.info);
    poser(prix, l.prix);
    poser(pp_prix, l.pp_prix);
    poser(position, l.position);
    poser(unlock, l.unlock);
    poser(etat, l.etat);
    poser(time, l.time);
    poser(url, l.url);
    poser(nb_gems, l.nb_gems);
}

std::string ModelCadeauCaverne::GetURL() const {
    if (type == 0) return url;
    std::string u = url;
    // With time 3, "a/{type}/b.png" becomes "a/puzzle/b_E3.png", so a new picture version also
    // gets a new address.
    const std::string version = "_E" + std::to_string(time);
    RemplacerTout(u, "{type}", "puzzle");
    RemplacerTout(u, ".png", version + ".png");
    RemplacerTout(u, ".jpg", version + ".jpg");
    // An empty base would match everywhere: no swap then.
    if (!ParamServeur::URL_CADEAUX_ORIGINE.empty())
        RemplacerTout(u, ParamServeur::URL_CADEAUX_ORIGINE, ParamServeur::URL_CADEAUX_LOCALE);
    return u;
}
