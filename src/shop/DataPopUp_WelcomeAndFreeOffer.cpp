/*
 * Builds the requests of the welcome and free-offer pop-ups. Both start from one shared base that
 * sets the kind and takes over the two actions, then fill in texts looked up by id, with numbers
 * put in place of "{nb}". The welcome request also reads the static catalogue, so it holds the
 * prices known at the moment of the call.
 */
#include "shop/DataPopUp_WelcomeAndFreeOffer.h"

#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "shop/ModelPaiements.h"

namespace {
std::string texteDe(int id) { return ModelTexte::GetTexte(id).value_or(""); }

// Either offer: no close button, no close by the overlay, one of its two answers.
std::shared_ptr<DataPopUp_WelcomeAndFreeOffer> requete(DataPopUp_WelcomeAndFreeOffer::TypePopup type,
                                                       platform::Callback achat, platform::Callback onClose) {
    auto d = std::make_shared<DataPopUp_WelcomeAndFreeOffer>();
    d->showClose = false;
    d->closeWithOverlay = false;
    d->type = type;
    d->action_achat = std::move(achat);
    d->action_close = std::move(onClose);
    return d;
}
}  // namespace

// Two or more take the plural text; one, zero and negative counts take the singular. With 3 left,
// "{nb}" becomes "3" in the plural text.
std::string DataPopUp_WelcomeAndFreeOffer::TexteReste(std::int32_t reste) {
    return Texte::Replace(texteDe(reste >= 2 ? ModelTexte::WELCOME_RESTE_PLUSIEURS : ModelTexte::WELCOME_RESTE_UN),
                          {"{nb}"}, {std::to_string(reste)});
}

std::shared_ptr<DataPopUp_WelcomeAndFreeOffer> DataPopUp_WelcomeAndFreeOffer::FromWelcomeOffer(
    const ModelPopupCommercial& offre, platform::Callback achat, platform::Callback onClose) {
    auto d = requete(TypePopup::WELCOME, std::move(achat), std::move(onClose));
    d->titre = texteDe(ModelTexte::WELCOME_TITRE);
    // The two gains are shown apart, never summed: 100 and 50 give a line with 100, a plus, then a
    // line with 50. The size and colour tags stay open so that they also cover the bonus line.
    d->texte = "<line-height=120%>" +
               Texte::Replace(texteDe(ModelTexte::WELCOME_GEMS_BASE), {"{nb}"}, {std::to_string(offre.gain_base)}) +
               "<br><size=110%><color=#FFFF00>+<br>" +
               Texte::Replace(texteDe(ModelTexte::WELCOME_GEMS_BONUS), {"{nb}"}, {std::to_string(offre.gain_promo)});
    d->txt_bouton_oui = texteDe(ModelTexte::WELCOME_BOUTON_OUI);
    d->txt_bouton_non = texteDe(ModelTexte::POPUP_WELCOME_OFFER_BTN_NON);
    d->txt_reste = TexteReste(offre.reste);
    // A catalogue without its third pack or its welcome pack leaves the prices empty.
    const auto& packs = ModelPaiements::paiements;
    // The struck price is that of the third pack by position, so reordering the catalogue changes
    // it. The size is tested before the entry, which may itself be null.
    d->prix_barre = packs.size() > 2 && packs[2] ? packs[2]->prix : std::string();
    d->prix_promo = ModelPaiements::welcome_pack ? ModelPaiements::welcome_pack->prix : std::string();
    return d;
}

std::shared_ptr<DataPopUp_WelcomeAndFreeOffer> DataPopUp_WelcomeAndFreeOffer::FromFreeOffer(
    const ModelPopupCommercial& offre, platform::Callback achat, platform::Callback onClose) {
    auto d = requete(TypePopup::FREE, std::move(achat), std::move(onClose));
    d->titre = Texte::Replace(texteDe(ModelTexte::FREE_OFFER_TITRE), {"{nb}"}, {std::to_string(offre.gain_base)});
    d->texte = texteDe(ModelTexte::FREE_OFFER_TEXTE);
    d->txt_bouton_oui = texteDe(ModelTexte::FREE_OFFER_BOUTON_OUI);
    d->txt_bouton_non = texteDe(ModelTexte::POPUP_FREE_OFFER_BTN_NON);
    return d;
}
