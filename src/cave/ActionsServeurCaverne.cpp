/*
 * Checks each action against the local cave and player models, then fills in a request and hands
 * it to ControllerExternalData through one helper. When a check fails, the method returns false
 * before a request exists, so the callback is dropped without running. A true result means only
 * that the request was handed over, not that the server accepted it.
 */
#include "cave/ActionsServeurCaverne.h"

#include <memory>
#include <string>

#include "cave/ModelCaverne.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/PHP_Cadeau_Base.h"
#include "net/PHP_Caverne_Base.h"

namespace {

template <class Requete>
void envoyer(std::shared_ptr<Requete> r, platform::Callback callback) {
    // The completion must be set first, since the next line moves the request away.
    r->callback_empty = std::move(callback);
    ControllerExternalData::SendAction(std::move(r), false);
}

}  // namespace

bool ActionsServeurCaverne::Caverne_DepenserTirelire(platform::Callback callback) {
    if (ModelJoueur::Tirelire < ModelCaverne::bouton_spend) return false;
    auto r = std::make_shared<PHP_Caverne_Base>();
    r->cas = std::string(PHP_Caverne_Base::CAS_DEPENSER_TIRELIRE);
    r->position = 0;
    envoyer(std::move(r), std::move(callback));
    return true;
}

bool ActionsServeurCaverne::Caverne_DebloquerCadeauPP(int index, platform::Callback callback) {
    const auto& cat = ModelCaverne::cadeauxCaverne;
    // The order matters: the catalogue, then the range, then the slot itself, each test making the
    // next one valid.
    if (!cat || index < 0 || static_cast<std::size_t>(index) >= cat->size() || !(*cat)[static_cast<std::size_t>(index)])
        return false;
    const ModelCadeauCaverne& g = *(*cat)[static_cast<std::size_t>(index)];
    if (ModelCaverne::prize_points < g.pp_prix) return false;
    auto r = std::make_shared<PHP_Caverne_Base>();
    r->cas = std::string(PHP_Caverne_Base::CAS_DEBLOQUER_CADEAU);
    // The request carries the gift's own position, which need not equal its index in the
    // catalogue.
    r->position = g.position;
    envoyer(std::move(r), std::move(callback));
    return true;
}

bool ActionsServeurCaverne::Cadeau_DepensePP(platform::Callback callback) {
    if (ModelCaverne::bouton_pp_couleur == "gris") return false;
    auto r = std::make_shared<PHP_Cadeau_Base>();
    // Any button type other than "buy" is sent as an upgrade.
    r->cas = std::string(ModelCaverne::bouton_pp_type == "buy" ? PHP_Cadeau_Base::CAS_BUY_PIECE
                                                               : PHP_Cadeau_Base::CAS_UPGRADE_MAP);
    r->onglet_choisi = "pp";
    r->position = ModelCaverne::cadeau_actu;
    envoyer(std::move(r), std::move(callback));
    return true;
}
