/*
 * Fills the static cave state from a server reply as one deferred batch. FromServiceCave and its
 * helpers convert the values and queue the writes in an EcrituresDifferees, which a single
 * Appliquer performs at the end; an early return or an exception before that drops the whole
 * batch. The queue order matters: the catalogue comes before the current gift, the gift's position
 * before its lookup, and the board sizes before the maps. The lookups then scan the catalogue this
 * leaves behind, and Reset puts the cave state back to its defaults.
 */
#include "cave/ModelCaverne.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ModelJoueur.h"
#include "platform/JsonAccess.h"
#include "platform/Log.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

namespace {

// The catalogue of "cadeau": rebuilt or refreshed in place.
void lireCatalogue(const Json& liste, bool ouverture, EcrituresDifferees& w) {
    // All entries are converted here, before the write is queued. One that is not an object keeps
    // an empty place, so index i still means the server's item i.
    std::vector<std::optional<ModelCadeauCaverne::Lecture>> lues;
    lues.reserve(liste.size());
    for (const auto& e : liste)
        lues.push_back(e.is_object() ? std::optional(ModelCadeauCaverne::Lire(e)) : std::nullopt);
    const auto& actuel = ModelCaverne::cadeauxCaverne;
    // Decided against the catalogue as it stands during reading. With 5 gifts held, a list of 6
    // rebuilds, while a list of 3 refreshes the first three and leaves the other two; an opening
    // rebuilds whatever the length.
    const bool reconstruire = !actuel || actuel->size() < lues.size() || ouverture;
    w.Ajouter([lues = std::move(lues), reconstruire] {
        auto& cat = ModelCaverne::cadeauxCaverne;
        if (reconstruire) {
            ModelCaverne::Catalogue neuf(lues.size());
            for (std::size_t i = 0; i < lues.size(); ++i)
                if (lues[i]) {
                    neuf[i] = std::make_shared<ModelCadeauCaverne>();
                    neuf[i]->Appliquer(*lues[i]);
                }
            // The whole vector is replaced: a screen that still holds an old record keeps it
            // alive, but later refreshes no longer reach it.
            cat = std::move(neuf);
            return;
        }
        // The index stays in range because a refresh is chosen only when the catalogue is at least
        // as long as the list.
        for (std::size_t i = 0; i < lues.size(); ++i) {
            if (!lues[i]) continue;
            // A slot left null by an earlier reply gets its record once the server sends an object
            // there.
            if (!(*cat)[i]) (*cat)[i] = std::make_shared<ModelCadeauCaverne>();
            (*cat)[i]->Appliquer(*lues[i]);
        }
    });
}

// "cadeau_unique" with "position_cadeau": the current gift and its boards.
void lireCadeauUnique(const Json* s, EcrituresDifferees& w) {
    // Both keys are required: with one missing, neither the current position nor the boards
    // change.
    const Json* unique = platform::jsonMember(s, "cadeau_unique");
    const Json* position = platform::jsonMember(s, "position_cadeau");
    if (!unique || !position) return;
    // Queued before the gift's values, so that getCadeauActu searches with the new position when
    // they are applied.
    w.Entier(s, "position_cadeau", ModelCaverne::cadeau_actu);
    // A "cadeau_unique" that is not an object still lets the position change, but brings no gift
    // values or boards.
    if (!unique->is_object()) return;
    // The values are converted now, but the gift is looked up when the batch runs, so it can be a
    // record the catalogue write has just created. If no gift has that position, the values are
    // dropped.
    w.Ajouter([l = ModelCadeauCaverne::Lire(*unique)] {
        if (auto g = ModelCaverne::getCadeauActu()) g->Appliquer(l);
    });
    if (const Json* b = ExtensionsDico::GetDictionary(unique, "bouton")) {
        w.Texte(b, "principal_ticket", ModelCaverne::etat_tickets);
        if (const Json* pp = ExtensionsDico::GetDictionary(b, "pp")) {
            w.Texte(pp, "type", ModelCaverne::bouton_pp_type);
            // The buttons' amount and colour only show: unreadable ones are passed over.
            w.EntierSiLisible(pp, "montant", ModelCaverne::bouton_pp_montant);
            if (auto c = Utilities::ExtensionsDico::TryText(platform::jsonMember(pp, "couleur")))
                w.Ajouter([c = *c] { ModelCaverne::bouton_pp_couleur = c; });
        }
        if (const Json* t = ExtensionsDico::GetDictionary(b, "ticket")) {
            w.Texte(t, "type", ModelCaverne::bouton_tickets_type);
            w.Entier(t, "quant", ModelCaverne::nb_tickets);
            if (auto c = Utilities::ExtensionsDico::TryText(platform::jsonMember(t, "couleur")))
                w.Ajouter([c = *c] { ModelCaverne::bouton_tickets_couleur = c; });
        }
    }
    w.Entier(unique, "ticket_end", ModelCaverne::fin_tickets);
    w.Entier(unique, "pp_largeur_tableau", ModelCaverne::pp_largeur);
    w.Entier(unique, "pp_hauteur_tableau", ModelCaverne::pp_hauteur);
    w.Entier(unique, "ticket_largeur_tableau", ModelCaverne::tickets_largeur);
    w.Entier(unique, "ticket_hauteur_tableau", ModelCaverne::tickets_hauteur);
    // The maps take the row counts as they stand once the sizes above are written.
    if (platform::jsonMember(unique, "pp_map"))
        w.Ajouter([t = ExtensionsDico::GetString(unique, "pp_map", "")] {
            ModelCaverne::pp_map = CadeauMap(t, ModelCaverne::pp_hauteur);
        });
    if (platform::jsonMember(unique, "ticket_map"))
        w.Ajouter([t = ExtensionsDico::GetString(unique, "ticket_map", "")] {
            ModelCaverne::tickets_map = CadeauMap(t, ModelCaverne::tickets_hauteur);
        });
}

}  // namespace

bool ModelCaverne::FromServiceCave(const Json& reponse) {
    const Json* s = ExtensionsDico::GetDictionary(&reponse, "service_cave");
    if (!s) return true;
    EcrituresDifferees w;
    const std::string cas = ExtensionsDico::GetString(s, "cas", "");

    if (const Json* liste = ExtensionsDico::GetList(s, "cadeau")) lireCatalogue(*liste, cas == "affiche_caverne", w);
    // The current gift needs a catalogue, the one this reply builds included.
    if (cadeauxCaverne || ExtensionsDico::GetList(s, "cadeau")) lireCadeauUnique(s, w);

    // "min_tirelire" takes precedence: the amount in "info_caverne" is read only when that key is
    // missing.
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
    // One number feeds both models, which keeps the crowns and the player's points equal. The
    // conversion sits in the capture, so a bad value throws while queuing and not halfway through
    // the writes.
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
                // Leaving here abandons all the writes queued so far, those of the catalogue
                // included, because Appliquer has not run.
                return false;
            }
            lues.push_back(ModelOffrePP::FromObject(e));
        }
        // Same count: the same records refreshed; another count: new records.
        w.Ajouter([lues = std::move(lues)] {
            // Copying into the existing vector keeps its elements at their addresses; the
            // assignment below may move them.
            if (offresPP && offresPP->size() == lues.size())
                std::copy(lues.begin(), lues.end(), offresPP->begin());
            else
                offresPP = lues;
        });
    }
    if (const Json* l = ExtensionsDico::GetList(s, "jour_restant")) {
        std::vector<std::int32_t> jours;
        for (const auto& e : *l) jours.push_back(TypeFromServer::GetInt(e));
        w.Ajouter([jours = std::move(jours)] { offresPP_joursRestants = jours; });
    }
    w.Entier(s, "bouton_caverne", ModelJoueur::AccesCaverne);
    // Only the value 1 turns the flag on; 0 or 2 turns it off, and a missing key leaves it alone.
    if (const Json* v = platform::jsonMember(s, "affiche_pre_popup"))
        w.Ajouter([b = TypeFromServer::GetInt(v) == 1] { affiche_pre_popup = b; });
    w.Entier(s, "offre_max", offre_pp_max);

    // Up to this point values were only read and queued. New parsing that can fail belongs above
    // this call, or a bad reply could leave the model half updated.
    w.Appliquer();
    return true;
}

// The position is the gift's own field, not its index in the catalogue. Null slots are skipped,
// and if two gifts share a position the first in catalogue order is returned.
std::shared_ptr<ModelCadeauCaverne> ModelCaverne::getCadeauCaverneAtPos(std::int32_t pos) {
    if (!cadeauxCaverne) return nullptr;
    for (const auto& g : *cadeauxCaverne)
        if (g && g->position == pos) return g;
    return nullptr;
}

std::shared_ptr<ModelCadeauCaverne> ModelCaverne::getCadeauActu() { return getCadeauCaverneAtPos(cadeau_actu); }

int ModelCaverne::NombreCadeauxReels() {
    int n = 0;
    if (cadeauxCaverne)
        for (const auto& g : *cadeauxCaverne)
            if (g && !g->EstVirtuel()) ++n;
    return n;
}

// Resets this class's values only: the player fields that replies also write, such as
// ModelJoueur::Tirelire, keep theirs. The catalogue becomes absent rather than empty, which makes
// the next list rebuild it.
void ModelCaverne::Reset() {
    montant_acces_caverne = MONTANT_ACCES_DEFAUT;
    pp_acces_caverne = PP_ACCES_DEFAUT;
    cadeauxCaverne.reset();
    etat_caverne.reset();
    prize_points = pp_cycle = pp_next = pp_ouvert = 0;
    popup_echange.clear();
    popup_echange_bouton.clear();
    popup_echange_prix = popup_echange_pp = 0;
    popup_echange_nain = 1;
    bouton_spend = cadeau_actu = 0;
    affiche_pre_popup = false;
    bouton_pp_type.reset();
    bouton_pp_couleur.reset();
    bouton_pp_montant = pp_hauteur = pp_largeur = 0;
    pp_map.reset();
    etat_tickets.reset();
    bouton_tickets_type.reset();
    bouton_tickets_couleur.reset();
    nb_tickets = fin_tickets = tickets_hauteur = tickets_largeur = 0;
    tickets_map.reset();
    offre_pp_max = couronnes = offre_achete = bouton_pp = 0;
    offresPP_joursRestants.clear();
    offresPP.reset();
}
