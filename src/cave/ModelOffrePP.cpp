/*
 * Reads exchange offers from JSON and works out their state on demand. Etat compares the offer's
 * number with the purchase counter and the limit in ModelCaverne, then looks at its prices;
 * StatusAchetable refines that with the player's crowns and money. Nothing is cached, so a result
 * holds only until those static values change.
 */
#include "cave/ModelOffrePP.h"

#include "cave/ModelCaverne.h"
#include "foundation/ExtensionsDico.h"
#include "net/ModelJoueur.h"

using Utilities::ExtensionsDico;

bool ModelOffrePP::EstEntreeValide(const platform::Json& o) {
    // Only the presence of the keys is tested; FromObject converts their values and can still
    // throw.
    return o.is_object() && !o.empty() && o.contains("num") && o.contains("prix_tirelire") &&
           o.contains("prix_couronne") && o.contains("pp");
}

ModelOffrePP ModelOffrePP::FromObject(const platform::Json& o) {
    ModelOffrePP r;
    r.num = ExtensionsDico::GetInt(&o, "num", 0);
    r.prix_tirelire = ExtensionsDico::GetInt(&o, "prix_tirelire", 0);
    r.prix_couronne = ExtensionsDico::GetInt(&o, "prix_couronne", 0);
    r.pp = ExtensionsDico::GetInt(&o, "pp", 0);
    return r;
}

std::optional<ModelOffrePP::TypeAffichage> ModelOffrePP::Etat() const {
    const std::int32_t a = ModelCaverne::offre_achete, m = ModelCaverne::offre_pp_max;
    // With a = 2 and m = 5, offer 1 is already bought, offer 2 goes on to the price tests, 3 and 4
    // wait for the previous one, and 5 needs more days played.
    if (num != a) {
        if (num >= m) return TypeAffichage::NEED_JOURS_JOUES;
        return num > a ? TypeAffichage::NEED_OFFRE_PRECEDENTE : TypeAffichage::DEJA_ACHETE;
    }
    if (num >= m) return TypeAffichage::NEED_JOURS_JOUES;
    // As money and crowns, (100, 5) gives DISPO_DOUBLE, (100, 0) DISPO_TIRELIRE, (0, 5)
    // DISPO_COURONNE and (0, 0) DISPO_FREE.
    if (prix_tirelire >= 1) return prix_couronne >= 1 ? TypeAffichage::DISPO_DOUBLE : TypeAffichage::DISPO_TIRELIRE;
    if (prix_tirelire == 0) {
        if (prix_couronne == 0) return TypeAffichage::DISPO_FREE;
        if (prix_couronne > 0) return TypeAffichage::DISPO_COURONNE;
        return std::nullopt;
    }
    if (prix_couronne > 0) return TypeAffichage::DISPO_COURONNE;
    return std::nullopt;
}

std::optional<ModelOffrePP::TypeAchetable> ModelOffrePP::StatusAchetable() const {
    const auto e = Etat();
    if (!e) return std::nullopt;
    // The comparisons are strict: holding exactly the price is enough.
    const bool peuDeCouronnes = ModelCaverne::couronnes < prix_couronne;
    const bool peuDArgent = ModelJoueur::Tirelire < prix_tirelire;
    switch (*e) {
        case TypeAffichage::DEJA_ACHETE: return TypeAchetable::DEJA_ACHETE;
        case TypeAffichage::NEED_OFFRE_PRECEDENTE: return TypeAchetable::NEED_OFFRE_PRECEDENTE;
        case TypeAffichage::NEED_JOURS_JOUES: return TypeAchetable::PAS_ASSEZ_JOURS_JOUES;
        case TypeAffichage::DISPO_FREE: return TypeAchetable::ACHETABLE;
        case TypeAffichage::DISPO_COURONNE:
            return peuDeCouronnes ? TypeAchetable::PAS_ASSEZ_COURONNES : TypeAchetable::ACHETABLE;
        case TypeAffichage::DISPO_TIRELIRE:
            return peuDArgent ? TypeAchetable::PAS_ASSEZ_TIRELIRE : TypeAchetable::ACHETABLE;
        case TypeAffichage::DISPO_DOUBLE:
            // A double price needs both amounts; when both fall short, the crowns are the reason
            // given.
            if (peuDeCouronnes) return TypeAchetable::PAS_ASSEZ_COURONNES;
            return peuDArgent ? TypeAchetable::PAS_ASSEZ_TIRELIRE : TypeAchetable::ACHETABLE;
    }
    return std::nullopt;
}
