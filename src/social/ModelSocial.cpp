/*
 * Turns the server's social reply and the login object into the static state of the social hub.
 * The two Lire functions convert what they find and queue the writes on the EcrituresDifferees
 * they are given, while the two From functions pass those readers to Prendre. Several targets
 * belong to other classes: tokens, gems and piggy bank land in ModelJoueur, mushrooms in
 * ModelChampisM3, the pay table in ModelParamsSpin and the invite filter in ModelFB. Queue order
 * matters, because the gains are grouped by the draw queued before them.
 */
#include "social/ModelSocial.h"

#include <algorithm>

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelJoueur.h"
#include "platform/JsonAccess.h"
#include "social/ModelFB.h"
#include "social/ModelGainSpin.h"
#include "social/ModelParamsSpin.h"

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

std::int32_t ModelSocial::NbJetons() { return EtatHubSocial::NbJetons(); }

void ModelSocial::LireServiceSocial(const Json& s, EcrituresDifferees& w) {
    const Json* o = &s;
    std::string dem;
    // The case is kept in a local as well because the queued write has not reached demande yet,
    // and the delta test below needs this reply's case, not the previous one's. A missing or
    // non-string value gives "".
    if (const Json* v = platform::jsonMember(o, "demande"); v && v->is_string()) dem = v->get<std::string>();
    w.Ajouter([dem] { demande = dem; });

    // A reel missing from the draw reads as 0. Reels 5, 5, 5 set tirage_full; 5, 5, 4 leave it
    // false. A reply with no draw clears the last one.
    if (const Json* t = ExtensionsDico::GetDictionary(o, "tirage")) {
        std::array<std::int32_t, 3> d{ExtensionsDico::GetInt(t, "1", 0), ExtensionsDico::GetInt(t, "2", 0),
                                      ExtensionsDico::GetInt(t, "3", 0)};
        w.Ajouter([d] {
            tirage = d;
            tirage_full = d[0] == d[1] && d[1] == d[2];
        });
    } else {
        w.Ajouter([] {
            tirage.reset();
            tirage_full = false;
        });
    }

    // The poll and the collection of received tokens carry balances, not gains.
    if (const Json* delta = ExtensionsDico::GetDictionary(o, "delta_joueur");
        delta && dem != "jackpot_affiche" && dem != "jackpot_lu") {
        // Applied after the draw above, which it groups the gains by.
        const std::int32_t c = ExtensionsDico::GetInt(delta, "champi", 0), g = ExtensionsDico::GetInt(delta, "gem", 0),
                           j = ExtensionsDico::GetInt(delta, "jeton", 0), t = ExtensionsDico::GetInt(delta, "tirelire", 0);
        w.Ajouter([c, g, j, t] { ModelGainSpin::SetGains(c, g, j, t); });
    }

    // data_joueur wins over the top-level "jeton": when it is present, the top-level key is not
    // looked at, even if data_joueur has no "jeton" of its own.
    if (const Json* dj = ExtensionsDico::GetDictionary(o, "data_joueur")) {
        if (const Json* v = platform::jsonMember(dj, "jeton")) w.Ajouter([n = TypeFromServer::GetInt(v)] { SetNbJetons(n); });
        w.Entier(dj, "tirelire", ModelJoueur::Tirelire);
        w.Entier(dj, "gem", ModelJoueur::NbGems);
        w.Entier(dj, "champi", ModelChampisM3::quantite);
        w.Entier(dj, "champi_mort", ModelChampisM3::next_mort);
    } else if (const Json* v = platform::jsonMember(o, "jeton")) {
        w.Ajouter([n = TypeFromServer::GetInt(v)] { SetNbJetons(n); });
    }

    if (const Json* p = ExtensionsDico::GetDictionary(o, "param_jackpot"))
        w.Ajouter([rows = ModelParamsSpin::Lire(*p)] { ModelParamsSpin::params_spin = rows; });

    // An absent list queues nothing, so the requests from an earlier reply stay.
    if (const Json* l = ExtensionsDico::GetList(o, "demande_invit"))
        w.Ajouter([v = EcrituresDifferees::Textes(*l)] { demande_invite = v; });
    if (const Json* l = ExtensionsDico::GetList(o, "recu_invit"))
        w.Ajouter([v = EcrituresDifferees::Textes(*l)] { recu_invite = v; });
    // The draw and the balances above are what a spin plays on; the button's
    // state, the answer time, the caps and the share offer only shape the
    // hub: an unreadable one keeps its value.
    w.EntierSiLisible(o, "etat_bouton", affichage_bouton);
    w.EntierSiLisible(o, "next_reponse", next_reponse);
    w.EntierSiLisible(o, "param_jeton_max", max_jetons);
    w.EntierSiLisible(o, "param_champi_destruction", ModelChampisM3::destruction);

    // Unlike the lists, the share offer does not outlive its reply: -1 is written when "feed" is
    // absent and also when its "aide_ami" cannot be read.
    if (platform::jsonMember(o, "feed"))
        w.Ajouter([n = TypeFromServer::TryGetInt(ExtensionsDico::GetValue(o, {"feed", "aide_ami"})).value_or(-1)] {
            feed_social = n;
        });
    else
        w.Ajouter([] { feed_social = -1; });

    if (const Json* f = platform::jsonMember(o, "filtre"))
        w.Ajouter([v = EcrituresDifferees::Textes(*f)] { ModelFB::inviteFilter = v; });
}

void ModelSocial::FromServiceSocial(const platform::Json& service) { Utilities::EcrituresDifferees::Prendre(service, &LireServiceSocial); }

void ModelSocial::LireLogin(const Json& login, EcrituresDifferees& w) {
    w.EntierSiLisible(ExtensionsDico::GetDictionary(&login, "boutons"), "spin", affichage_bouton);
}

void ModelSocial::FromLogin(const platform::Json& login) { Utilities::EcrituresDifferees::Prendre(login, &LireLogin); }

// Writes at once, without a queue. max_jetons and _nb_jetons are references, so this also zeroes
// the player's own values in ModelJoueur; gems, piggy bank, mushrooms and the invite filter are
// not touched here.
void ModelSocial::Reset() {
    max_jetons = 0;
    _nb_jetons = 0;
    affichage_bouton = 0;
    feed_social = -1;
    demande.clear();
    tirage.reset();
    tirage_full = false;
    demande_invite.clear();
    recu_invite.clear();
    next_reponse = 0;
    ModelGainSpin::gains.reset();
    ModelGainSpin::reset();
    ModelParamsSpin::params_spin.clear();
}
