/*
 * Keeps the process-wide life counters, filled from a server reply in two steps: one pass reads
 * the values, the next stores them, so a failed conversion leaves the counters as they were.
 */
#include "match3/model/ModelViesM3.h"

#include <string>

#include "match3/model/LectureServeur.h"
#include "match3/model/ModelPartieMatch3.h"

using namespace LectureServeur;

int ModelViesM3::Dispo() {
    // 5 stored and 2 received give 3; 1 stored and 2 received give 0.
    const int d = _dispo - ModelPartieMatch3::viesRecues;
    return d < 0 ? 0 : d;
}

ModelViesM3::Lecture ModelViesM3::Lire(const platform::Json& service_m3) {
    Lecture l;
    if (const auto* v = objet(objet(&service_m3, "capital"), "vie")) {
        l.quant = entier(v, "quant");
        l.next = entier(v, "next");
        l.max = entier(v, "max");
    }
    return l;
}

void ModelViesM3::Appliquer(const Lecture& l) {
    // A value absent from the reply leaves its counter alone, while a 0 that is present is stored.
    if (l.quant) _dispo = *l.quant;
    if (l.next) prochain = *l.next;
    if (l.max) max = *l.max;
}

int ModelViesM3::FromObject(const platform::Json& service_m3) {
    return lireEtAppliquer<ModelViesM3>(service_m3, "[ModelViesM3] FromObject");
}

void ModelViesM3::ResetToDefaults() {
    max = 0;
    attente = 0;
    _dispo = 0;
    prochain = 0;
    cout = 0;
}
