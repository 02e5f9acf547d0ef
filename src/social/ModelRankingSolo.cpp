/*
 * Reads the solo milestones' states and rewards into two static lists matched by index. FromObject
 * is the entry point for a single object; ModelRanking calls Lire directly so that these writes
 * join its own queue.
 */
#include "social/ModelRankingSolo.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "platform/JsonAccess.h"

using platform::Json;

void ModelRankingSolo::Lire(const Json& o, Utilities::EcrituresDifferees& w) {
    if (const Json* liste = Utilities::ExtensionsDico::GetList(&o, "bouton")) {
        std::vector<std::int32_t> etats;
        etats.reserve(liste->size());
        // The states stay parallel to the milestones: one it cannot read shows locked.
        for (const Json& item : *liste) etats.push_back(Utilities::TypeFromServer::TryGetInt(&item).value_or(1));
        w.Ajouter([e = std::move(etats)]() mutable { boutons = std::move(e); });
    }
    if (const Json* liste = Utilities::ExtensionsDico::GetList(&o, "param")) {
        // Sized in advance so that a bad item leaves a hole: for [object, 5, object] slot 1 stays
        // empty and the third reward keeps index 2.
        std::vector<std::optional<ModelRankingSoloGain>> lus(liste->size());
        std::size_t i = 0;
        for (const Json& item : *liste) {
            if (item.is_object()) lus[i].emplace(item);
            ++i;
        }
        w.Ajouter([g = std::move(lus)]() mutable { gains = std::move(g); });
    }
}

void ModelRankingSolo::FromObject(const Json& o) { Utilities::EcrituresDifferees::Prendre(o, &Lire); }

void ModelRankingSolo::Reset() {
    boutons.clear();
    gains.clear();
}
