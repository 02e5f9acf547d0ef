/*
 * Stages the login's pop-ups and answers whether the current offer can be shown. That answer joins
 * the stored offer with static flags which other code may also write, so it can change without a
 * new login.
 */
#include "home/ModelPopups.h"

#include "foundation/ExtensionsDico.h"
#include "net/ModelPrincipal.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

bool ModelPopups::HasPopupCommercial() {
    if (!PopupCommercial) return false;
    const auto& p = *PopupCommercial;
    if (p.type == "free_offer") return hasFreeOffer && free_offer;
    if (p.type == "welcome_offer") return hasWelcomeOffer && welcome_reste > 0;
    if (p.type == "promo_offer") {
        const auto t = ModelPrincipal::GetTimeStamp();
        // With from 100 and to 200, times 101 to 199 pass; both bounds are refused.
        return p.from < t && t < p.to;
    }
    return false;
}

void ModelPopups::LireLogin(const Json& login, EcrituresDifferees& w) {
    std::optional<std::vector<Json>> liste;
    if (const Json* l = ExtensionsDico::GetList(&login, "popup")) liste.emplace(l->begin(), l->end());
    std::optional<ModelPopupCommercial> offre;
    if (const Json* l = ExtensionsDico::GetList(&login, "popup_commercial"); l && !l->empty() && (*l)[0].is_object())
        offre = ModelPopupCommercial::Lire((*l)[0]);
    // The server switches hasFreeOffer and hasWelcomeOffer are left alone here. The pending state
    // is lowered first, so a login without an offer leaves nothing from the previous one.
    w.Ajouter([liste = std::move(liste), offre = std::move(offre)] {
        free_offer = false;
        welcome_reste = 0;
        ListePopups = liste;
        PopupCommercial = offre;
        if (offre) offre->AppliquerDrapeaux();
    });
}

void ModelPopups::FromLogin(const platform::Json& data_login) {
    Utilities::EcrituresDifferees::Prendre(data_login, &LireLogin);
}

void ModelPopups::Reset() {
    ListePopups.reset();
    PopupCommercial.reset();
    free_offer = false;
    hasFreeOffer = false;
    welcome_reste = 0;
    hasWelcomeOffer = false;
}
