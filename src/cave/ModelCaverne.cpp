#include "cave/ModelCaverne.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "platform/Log.h"
#include "platform/JsonAccess.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

bool ModelCaverne::FromServiceCave(const Json& reponse) {
    const Json* s = ExtensionsDico::GetDictionary(&reponse, "service_cave");
    if (!s) return true;
    EcrituresDifferees w;

    if (platform::jsonMember(s, "min_tirelire")) w.Entier(s, "min_tirelire", montant_acces_caverne);
    else w.Entier(ExtensionsDico::GetDictionary(s, "info_caverne"), "montant_acces_caverne", montant_acces_caverne);
    w.Entier(s, "min_pp", pp_acces_caverne);

    w.Texte(s, "etat", etat_caverne);
    w.Entier(s, "pp", prize_points);
    w.Entier(s, "pp_cycle", pp_cycle);
    w.Entier(s, "pp_next", pp_next);
    w.Entier(s, "pp_ouvert", pp_ouvert);
    w.Entier(s, "tirelire", ModelJoueur::Tirelire);
    w.Entier(s, "bouton_spend", bouton_spend);
    w.Entier(s, "bouton_pp", bouton_pp);
    if (const Json* v = platform::jsonMember(s, "couronne")) w.Ajouter([n = TypeFromServer::GetInt(v)] {
        couronnes = n;
        ModelJoueur::PtsFidelite = n;
    });
    w.Entier(s, "offre_achete", offre_achete);

    if (const Json* offres = ExtensionsDico::GetList(s, "offre_nain")) {
        std::vector<ModelOffrePP> lues;
        for (const auto& e : *offres) {
            if (!ModelOffrePP::EstEntreeValide(e)) {
                platform::logLine(platform::LogLevel::Error, "[ModelCaverne] FromServiceCave: malformed offre_nain entry");
                return false;
            }
            lues.push_back(ModelOffrePP::FromObject(e));
        }
        w.Ajouter([lues = std::move(lues)] { offresPP = lues; });
    }
    if (const Json* l = ExtensionsDico::GetList(s, "jour_restant")) {
        std::vector<std::int32_t> jours;
        for (const auto& e : *l) jours.push_back(TypeFromServer::GetInt(e));
        w.Ajouter([jours = std::move(jours)] { offresPP_joursRestants = jours; });
    }
    w.Entier(s, "bouton_caverne", ModelJoueur::AccesCaverne);
    if (const Json* v = platform::jsonMember(s, "affiche_pre_popup"))
        w.Ajouter([b = TypeFromServer::GetInt(v) == 1] { affiche_pre_popup = b; });
    w.Entier(s, "offre_max", offre_pp_max);

    w.Appliquer();
    return true;
}

void ModelCaverne::Reset() {
    etat_caverne.reset();
    montant_acces_caverne = pp_acces_caverne = prize_points = 0;
    pp_cycle = pp_next = pp_ouvert = bouton_spend = bouton_pp = couronnes = offre_achete = 0;
    offresPP.reset();
    offresPP_joursRestants.clear();
    affiche_pre_popup = false;
    offre_pp_max = 0;
}
