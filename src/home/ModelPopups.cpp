#include "home/ModelPopups.h"

#include "foundation/ExtensionsDico.h"
#include "net/ModelPrincipal.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

bool ModelPopups::HasPopupCommercial() {
    if (!PopupCommercial) return false;
    const auto& p = *PopupCommercial;
    if (p.type == "promo_offer") {
        const auto t = ModelPrincipal::GetTimeStamp();
        return t > p.from && t < p.to;
    }
    if (p.type == "free_offer") return hasFreeOffer;
    if (p.type == "welcome_offer") return hasWelcomeOffer && p.reste > 0;
    return false;
}

void ModelPopups::LireLogin(const Json& login, EcrituresDifferees& w) {
    std::optional<std::vector<Json>> liste;
    if (const Json* l = ExtensionsDico::GetList(&login, "popup")) {
        liste.emplace();
        for (const auto& e : *l)
            if (e.is_object()) liste->push_back(e);
    }
    std::optional<ModelPopupCommercial> offre;
    if (const Json* l = ExtensionsDico::GetList(&login, "popup_commercial"); l && !l->empty() && (*l)[0].is_object())
        offre = ModelPopupCommercial::FromObject((*l)[0]);
    w.Ajouter([liste = std::move(liste), offre = std::move(offre)] {
        ListePopups = liste;
        PopupCommercial = offre;
    });
}

void ModelPopups::FromLogin(const platform::Json& login) { Utilities::EcrituresDifferees::Prendre(login, &LireLogin); }

void ModelPopups::Reset() {
    ListePopups.reset();
    PopupCommercial.reset();
    hasFreeOffer = false;
    hasWelcomeOffer = false;
}
