/*
 * Builds a lost level's state from JSON, leaving the default wherever a key is absent.
 */
#include "match3/model/InfosOld.h"

#include "match3/model/LectureServeur.h"

using namespace LectureServeur;

InfosOld::InfosOld(const platform::Json* d) {
    if (!d || !d->is_object()) return;
    // Any text but "oui" gives false, including the empty text read from a null.
    if (auto t = texte(d, "champi_actif")) champi_actif = (*t == "oui");
    if (auto v = entier(d, "niveau")) niveau = *v;
    if (auto v = entier(d, "round")) round = *v;
    if (const auto* vie = objet(d, "vie")) {
        if (auto v = entier(vie, "quant")) vie_quant = *v;
        if (auto v = entier(vie, "next")) vie_next = *v;
    }
}
