#pragma once
#include <cstdint>
#include <optional>

#include "platform/Json.h"

// One offer of the PP exchange: its number, its price in piggy-bank money or
// in crowns, and the prize points it gives.
struct ModelOffrePP {
    enum class TypeAffichage {
        DEJA_ACHETE = 0,
        NEED_OFFRE_PRECEDENTE = 1,
        NEED_JOURS_JOUES = 2,
        DISPO_TIRELIRE = 3,
        DISPO_COURONNE = 4,
        DISPO_DOUBLE = 5,
        DISPO_FREE = 6,
    };
    enum class TypeAchetable {
        ACHETABLE = 0,
        DEJA_ACHETE = 1,
        NEED_OFFRE_PRECEDENTE = 2,
        PAS_ASSEZ_TIRELIRE = 3,
        PAS_ASSEZ_COURONNES = 4,
        PAS_ASSEZ_JOURS_JOUES = 5,
    };
    // The error text of an offer on sale whose price pair means nothing.
    static constexpr const char* ERREUR_ETAT_IMPOSSIBLE = "etat offre pp impossible";

    std::int32_t num = 0;
    std::int32_t prix_tirelire = 0;
    std::int32_t prix_couronne = 0;
    std::int32_t pp = 0;

    // The offer of a reply entry; throws ConversionError on a value that does
    // not convert.
    static ModelOffrePP FromObject(const platform::Json& o);
    // The entry is an object holding all four keys.
    static bool EstEntreeValide(const platform::Json& o);

    // The display state against the number on sale and the offer limit of the
    // cave model; none for an offer on sale with a price pair that means
    // nothing (no money part and a negative crown price, or a negative money
    // price without crowns): a server error the caller reports.
    std::optional<TypeAffichage> Etat() const;
    // The buyable state against the player's crowns and piggy bank (crowns
    // are tested first); none when Etat is none.
    std::optional<TypeAchetable> StatusAchetable() const;
};
