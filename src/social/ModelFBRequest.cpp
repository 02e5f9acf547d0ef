/*
 * Fills an app request from its type: fromType turns the type into a row of the ModelTexte tables
 * for the message and title, and TypeToString names the reference. The data field stays empty.
 */
#include "social/ModelFBRequest.h"

#include <algorithm>
#include <span>

#include "foundation/Texte.h"
#include "net/ModelTexte.h"

namespace {
std::string texteJoueur(int id) {
    return Texte::ReplaceFeed(ModelTexte::GetTexte(id).value_or(""), std::span<const std::string>{},
                              std::span<const std::string>{}, true);
}
}  // namespace

ModelFBRequest ModelFBRequest::fromType(TypeInvite type) {
    const int dernier = static_cast<int>(ModelTexte::FACEBOOK_REQUESTS_MESSAGES.size()) - 1;
    // With three rows, type 5 takes row 2 and r.type becomes 2, while the reference is made from
    // the type as given and reads "invite_inconnue".
    const int i = std::clamp(static_cast<int>(type), 0, dernier);
    ModelFBRequest r;
    r.message = texteJoueur(ModelTexte::FACEBOOK_REQUESTS_MESSAGES[i]);
    r.title = texteJoueur(ModelTexte::FACEBOOK_REQUESTS_TITLES[i]);
    r.type = i;
    r.reference = TypeToString(type);
    return r;
}

std::string ModelFBRequest::TypeToString(TypeInvite type) {
    switch (type) {
        case TypeInvite::TYPE_VIE: return "invite_vie";
        case TypeInvite::TYPE_SPIN: return "invite_spin";
        case TypeInvite::TYPE_REACTIVATION: return "invite_reactivation";
    }
    return "invite_inconnue";
}
