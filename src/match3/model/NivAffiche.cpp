/*
 * Turns a reply's level object into a display record, leaving 0 for numbers the reply lacks.
 */
#include "match3/model/NivAffiche.h"

#include "match3/model/LectureServeur.h"

using namespace LectureServeur;

std::optional<NivAffiche> NivAffiche::FromObject(const platform::Json* d) {
    if (!d || !d->is_object()) return std::nullopt;
    NivAffiche n;
    if (auto v = entier(d, "niveau")) n.niveau = *v;
    if (auto v = entier(d, "round")) n.round = *v;
    // A direct round_max wins even at 0; info_niv is only consulted when it is absent.
    if (auto v = entier(d, "round_max")) {
        n.round_max = *v;
    } else if (auto w = entier(objet(d, "info_niv"), "round_max")) {
        n.round_max = *w;
    }
    return n;
}
