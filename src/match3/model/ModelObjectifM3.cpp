/*
 * Reads the level's objective from a server reply and stores it in process-wide values. Lire fills
 * only optionals, so an exception partway leaves the stored values as they were; Appliquer then
 * writes the fields that are present.
 */
#include "match3/model/ModelObjectifM3.h"

#include <string>

#include "match3/model/LectureServeur.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"

using namespace LectureServeur;

ModelObjectifM3::Lecture ModelObjectifM3::Lire(const platform::Json& service_m3) {
    Lecture l;
    if (const auto* o = objet(&service_m3, "objectif")) {
        l.num = entier(o, "num");
        l.reward = entier(o, "reward");
        l.champi = entier(o, "champi");
        l.gagne = booleen(o, "gagne");
        l.tirelire = entier(o, "tirelire");
        l.achat_complement = entier(o, "achat_complement");
    }
    return l;
}

void ModelObjectifM3::Appliquer(const Lecture& l) {
    if (l.num) num = *l.num;
    if (l.reward) reward = *l.reward;
    if (l.champi) champi = *l.champi;
    if (l.gagne) gagne = *l.gagne;
    // The piggy bank is held in LevelLinks, outside this class, which is why ResetToDefaults
    // leaves it alone.
    if (l.tirelire) LevelLinks::Tirelire = *l.tirelire;
    if (l.achat_complement) achat_complement = *l.achat_complement;
}

int ModelObjectifM3::FromObject(const platform::Json& service_m3) {
    return lireEtAppliquer<ModelObjectifM3>(service_m3, "[ModelObjectifM3] FromObject");
}

void ModelObjectifM3::ResetToDefaults() {
    // No reply sets attente; Lire does not read it.
    attente = 0;
    num = 0;
    reward = 0;
    champi = 0;
    gagne = false;
    achat_complement = 0;
}
