/*
 * Keeps the mushroom count and its timers as process-wide values fed from two sides: harvests on
 * the board add to the count, while server replies overwrite the fields they carry. Lire collects
 * a reply into optionals and Appliquer copies across those that are set, so a missing field keeps
 * its earlier value.
 */
#include "match3/model/ModelChampisM3.h"

#include <string>

#include "match3/model/LectureServeur.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"

using namespace LectureServeur;

void ModelChampisM3::AddChampisFromMatch3(int toAdd) {
    // Only a zero count starts a lifetime: with destruction at 3600 and the clock at 1000,
    // next_mort becomes 4600. Later additions leave that deadline alone.
    if (quantite == 0) {
        next_mort = LevelLinks::Now() + destruction;
        LevelLinks::RafraichirVue();
    }
    // Read again: the view refresh may have changed it.
    quantite = quantite + toAdd;
}

ModelChampisM3::Lecture ModelChampisM3::Lire(const platform::Json& service_m3) {
    Lecture l;
    if (const auto* c = objet(&service_m3, "champi")) {
        l.quantite = entier(c, "quantite");
        // A text other than "oui" reads as false; an absent one leaves the optional empty.
        if (auto t = texte(c, "champi_actif")) l.actif = (*t == "oui");
        l.next_actif = entier(c, "next_actif");
        l.next_mort = entier(c, "next_mort");
        l.cout = entier(c, "cout");
        if (const auto* p = objet(c, "param")) l.destruction = entier(p, "destruction");
    }
    return l;
}

void ModelChampisM3::Appliquer(const Lecture& l) {
    if (l.quantite) quantite = *l.quantite;
    if (l.actif) actif = *l.actif;
    if (l.next_actif) next_actif = *l.next_actif;
    if (l.next_mort) next_mort = *l.next_mort;
    if (l.cout) cout = *l.cout;
    if (l.destruction) destruction = *l.destruction;
}

int ModelChampisM3::FromObject(const platform::Json& service_m3) {
    return lireEtAppliquer<ModelChampisM3>(service_m3, "[ModelChampisM3] FromObject");
}

void ModelChampisM3::ResetToDefaults() {
    quantite = 0;
    actif = false;
    next_actif = 0;
    next_mort = 0;
    cout = 0;
    destruction = 0;
}
