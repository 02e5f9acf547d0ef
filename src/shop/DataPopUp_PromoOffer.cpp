/*
 * Builds the promotion pop-up's request from an offer; a missing button text becomes an empty
 * label.
 */
#include "shop/DataPopUp_PromoOffer.h"

#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"

std::shared_ptr<DataPopUp_PromoOffer> DataPopUp_PromoOffer::FromPromoOffer(const ModelPopupCommercial& offre,
                                                                           platform::Callback after,
                                                                           bool showBoutiqueAfterDismiss) {
    auto d = std::make_shared<DataPopUp_PromoOffer>();
    d->showClose = false;
    d->closeWithOverlay = false;
    d->texteBouton = ModelTexte::GetTexte(ModelTexte::PROMO_BOUTON_ACHAT).value_or("");
    d->texteBouton2 = ModelTexte::GetTexte(ModelTexte::POPUP_WELCOME_OFFER_BTN_NON).value_or("");
    d->fin = offre.to;
    // The picture depends on the player's language: url "promo/a" with Langue "fr" gives
    // "promo/a_fr.jpg", so the offer's url must carry no extension.
    d->urlImage = offre.url + "_" + ModelJoueur::Langue + ".jpg";
    d->after = std::move(after);
    d->showBoutiqueAfterDismiss = showBoutiqueAfterDismiss;
    return d;
}
