#pragma once
#include <memory>
#include <string>

#include "app/DataPopUp.h"
#include "home/ModelPopupCommercial.h"

// The welcome pack's (or free offer's) pop-up request: its texts, the struck
// normal price and the pack's price, and the buy and close actions.
struct DataPopUp_WelcomeAndFreeOffer : DataPopUp {
    enum class TypePopup : int { FREE = 0, WELCOME = 1 };
    DataPopUp_WelcomeAndFreeOffer() {
        ID = KindOfPopup::WelcomeAndFreeOffers;
        son = SFXManager::SonsSFX::PopupPromo;
    }
    TypePopup type = TypePopup::WELCOME;
    std::string titre, texte, txt_bouton_oui, txt_bouton_non, prix_barre, prix_promo, txt_reste;
    platform::Callback action_achat, action_close;

    static std::shared_ptr<DataPopUp_WelcomeAndFreeOffer> FromWelcomeOffer(const ModelPopupCommercial& offre,
                                                                            platform::Callback achat,
                                                                            platform::Callback onClose);
    // The free gems offer: its title gives the pack's base gems.
    static std::shared_ptr<DataPopUp_WelcomeAndFreeOffer> FromFreeOffer(const ModelPopupCommercial& offre,
                                                                         platform::Callback achat,
                                                                         platform::Callback onClose);
    // The text of the packs left.
    static std::string TexteReste(std::int32_t reste);
};
