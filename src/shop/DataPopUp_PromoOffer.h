#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/DataPopUp.h"
#include "home/ModelPopupCommercial.h"

// The timed promotion pop-up: its picture, its end time, and whether the shop
// opens once it is dismissed.
struct DataPopUp_PromoOffer : DataPopUp {
    DataPopUp_PromoOffer() {
        ID = KindOfPopup::PromoOffers;
        son = SFXManager::SonsSFX::PopupPromo;
    }
    std::string texteBouton;
    std::string texteBouton2;
    std::int32_t fin = 0;  // server seconds
    std::string urlImage;
    platform::Callback after;
    bool showBoutiqueAfterDismiss = false;

    static std::shared_ptr<DataPopUp_PromoOffer> FromPromoOffer(const ModelPopupCommercial& offre,
                                                                platform::Callback after,
                                                                bool showBoutiqueAfterDismiss);
};
