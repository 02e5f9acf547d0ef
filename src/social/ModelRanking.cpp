/*
 * Reads a ranking reply into the static contest state. FromRanking passes LireRanking to Prendre;
 * LireRanking parses each section into local values and queues the assignments, so that parsing
 * never sees a half-updated state. Sections are independent, and an absent one leaves its fields
 * alone. Besides its own fields it updates the player's gems, mushrooms and piggy bank, and it
 * leaves the solo milestones to ModelRankingSolo.
 */
#include "social/ModelRanking.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelJoueur.h"
#include "platform/JsonAccess.h"
#include "social/ModelRankingSolo.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

namespace {

// One record per object element of `liste`, in order; other elements are skipped.
template <class Record>
std::vector<Record> Records(const Json& liste) {
    // Skipping the other elements matters because a record built from something that is not an
    // object would become a placeholder row.
    std::vector<Record> lus;
    for (const Json& item : liste)
        if (item.is_object()) lus.emplace_back(&item);
    return lus;
}

// The list is parsed now and moved into place when the write runs. The target is captured by
// reference, so it must outlive the queue; the callers here pass static members. An empty list
// still replaces the old one, and only an absent key keeps it.
template <class Record>
void ListeSiPresente(const Json* o, const char* key, std::vector<Record>& cible, EcrituresDifferees& w) {
    if (const Json* liste = ExtensionsDico::GetList(o, key))
        w.Ajouter([&cible, lus = Records<Record>(*liste)]() mutable { cible = std::move(lus); });
}

}  // namespace

void ModelRanking::LireRanking(const Json& s, EcrituresDifferees& w) {
    const Json* o = &s;
    if (const Json* mondial = ExtensionsDico::GetDictionary(o, "mondial")) {
        ListeSiPresente(mondial, "classement", concours, w);
        if (const Json* param = ExtensionsDico::GetDictionary(mondial, "param")) {
            // Goes through the setter, which stores the time as received; the 10 seconds are taken
            // off when it is read.
            if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(param, "fin")))
                w.Ajouter([n = *n] { Setfin_concours(n); });
            w.EntierSiLisible(param, "cagnotte", cagnotte);
            w.EntierSiLisible(param, "cagnotte2", cagnotte2);
            w.EntierSiLisible(param, "cagnotte3", cagnotte3);
        }
    }
    ListeSiPresente(o, "gagnants", gagnants, w);
    if (const Json* a = ExtensionsDico::GetDictionary(o, "amis")) {
        ListeSiPresente(a, "classement", amis, w);
        w.EntierSiLisible(a, "quantite", gain_amis);
        if (const Json* p = ExtensionsDico::GetDictionary(a, "param")) {
            w.EntierSiLisible(p, "gem_par_ami", gem_par_amis);
            w.EntierSiLisible(p, "max_ami", max_amis);
            w.EntierSiLisible(p, "next", fin_amis);
        }
    }
    if (const Json* indivi = ExtensionsDico::GetDictionary(o, "indivi")) {
        ModelRankingSolo::Lire(*indivi, w);
        // The level table has its own loop because its rows are built from a reference, where
        // Records passes a pointer.
        if (const Json* liste = ExtensionsDico::GetList(indivi, "tableau_gain")) {
            std::vector<ModelGainCoupe> lus;
            for (const Json& item : *liste)
                if (item.is_object()) lus.emplace_back(item);
            w.Ajouter([l = std::move(lus)]() mutable { tableauDeGain = std::move(l); });
        }
    }
    // Every value is read leniently and one it cannot read is passed over:
    // an odd value must not cost the player the whole ranking.
    const std::string action = ExtensionsDico::TryText(platform::jsonMember(o, "action")).value_or("");
    if (action == "collecte_ami") {
        // The next collection time and the cleared bonus share one write: once a new time is
        // known, the amount just collected must no longer show.
        if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "next"))) w.Ajouter([n = *n] {
            fin_amis = n;
            gain_amis = 0;
        });
        // The total replaces the gem count instead of adding to it, and a negative one is ignored.
        if (auto n = TypeFromServer::TryGetInt(platform::jsonMember(o, "total_gems")); n && *n >= 0)
            w.Ajouter([n = *n] { ModelJoueur::NbGems = n; });
    } else if (action == "collecte_solo" && TypeFromServer::TryGetInt(platform::jsonMember(o, "status")).value_or(0) != 0) {
        // Only the presence of "delta" is tested. The amount applied is "total", the new balance,
        // and "type" chooses which balance it replaces; an unknown type changes none.
        if (platform::jsonMember(o, "delta") && platform::jsonMember(o, "type")) {
            const std::string type = ExtensionsDico::TryText(platform::jsonMember(o, "type")).value_or("");
            if (auto total = TypeFromServer::TryGetInt(platform::jsonMember(o, "total"))) {
                if (type == "gem") w.Ajouter([t = *total] { ModelJoueur::NbGems = t; });
                else if (type == "champi") w.Ajouter([t = *total] { ModelChampisM3::quantite = t; });
                else if (type == "tirelire_montant_eur") w.Ajouter([t = *total] { ModelJoueur::Tirelire = t; });
            }
        }
        // In this reply the milestone lists sit at the top level and not under "indivi", so the
        // whole object is passed.
        if (platform::jsonMember(o, "bouton")) ModelRankingSolo::Lire(s, w);
    }
    // The JSON is copied into the write, which therefore does not depend on the reply staying
    // alive.
    if (const Json* v = platform::jsonMember(o, "last_gagnant")) w.Ajouter([j = *v] { last_gagnant = j; });
    if (const Json* v = platform::jsonMember(o, "last_gagnant2")) w.Ajouter([j = *v] { last_gagnant2 = j; });
    if (const Json* v = platform::jsonMember(o, "last_gagnant3")) w.Ajouter([j = *v] { last_gagnant3 = j; });
    // Both amounts are new balances, so 0 is a real value and is written. A missing or unreadable
    // one falls back to -1 and is passed over.
    if (const Json* cap = ExtensionsDico::GetDictionary(o, "capital")) {
        // -1 stands for "not sent".
        if (const auto n = TypeFromServer::TryGetInt(platform::jsonMember(cap, "cup")).value_or(-1); n != -1)
            w.Ajouter([n] { coupes = n; });
        if (const auto n = TypeFromServer::TryGetInt(platform::jsonMember(cap, "tirelire")).value_or(-1); n != -1)
            w.Ajouter([n] { ModelJoueur::Tirelire = n; });
    }
}

void ModelRanking::FromRanking(const platform::Json& service) { EcrituresDifferees::Prendre(service, &LireRanking); }

// Also clears the solo milestones, but not the balances held by ModelJoueur and ModelChampisM3.
void ModelRanking::Reset() {
    concours.clear();
    gagnants.clear();
    amis.clear();
    tableauDeGain.clear();
    cagnotte = cagnotte2 = cagnotte3 = 0;
    coupes = coupes_gagne = 0;
    gain_amis = gem_par_amis = max_amis = fin_amis = 0;
    last_gagnant.reset();
    last_gagnant2.reset();
    last_gagnant3.reset();
    // fin_concours() then returns -10, as it still subtracts its margin.
    _fin_concours = 0;
    ModelRankingSolo::Reset();
}
