/*
 * Picks a coloured cell's tile from its row, its rank and its right and upper neighbours, with
 * separate rules for the bottom row, the rows between and the highest occupied row.
 */
#include "cave/JellyType.h"

int JellyType::GestionToutEnBas(const Voisinage& v) {
    if (v.rank == 0) {
        if (!v.droiteColoriee) return Base;
        return v.dessusColoriee ? HD : D;
    }
    if (v.rank >= v.largeur - 1) return v.dessusColoriee ? HG : G;
    if (!v.droiteColoriee) return G;
    return v.dessusColoriee ? HGBD : Centrehori;
}

int JellyType::GestionSousMaxRow(const Voisinage& v) {
    const bool derniere = v.rank >= v.largeur - 1;
    if (v.dessusColoriee) return derniere ? HGB : HGBD;
    return derniere ? GB : GBD;
}

int JellyType::GestionMaxRow(const Voisinage& v) {
    if (v.rank == 0) return v.droiteColoriee ? BD : B;
    if (v.rank >= v.largeur - 1) return GB;
    return v.droiteColoriee ? GBD : GB;
}

std::optional<int> JellyType::Tuile(const Voisinage& v) {
    if (!v.colorie) return std::nullopt;
    // Tested first, so when maxRow is 0 the only row takes the bottom rules and not those of
    // GestionMaxRow.
    if (v.row == 0) return GestionToutEnBas(v);
    if (v.row < v.maxRow) return GestionSousMaxRow(v);
    if (v.row == v.maxRow) return GestionMaxRow(v);
    return std::nullopt;
}
