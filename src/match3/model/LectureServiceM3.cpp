/*
 * Parses a service_m3 object into a staging record, then copies that record into the static level
 * state of ModelPartieMatch3 and the board size into UtilM3. Lire does the kind checks, range
 * checks and plan building, and assigns none of that state; Appliquer works from the staged
 * values. An absent value either leaves the old state in place or resets the field, depending on
 * the field. Lire consults the board size and moves in force, so these must not change between the
 * two calls.
 */
#include "match3/model/LectureServiceM3.h"

#include <algorithm>
#include <cstdint>

#include "foundation/Logger.h"
#include "match3/model/LectureServeur.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ServiceM3Cas.h"
#include "match3/rules/UtilM3.h"

using namespace LectureServeur;
using platform::Json;

namespace {

// The presence of info_niv is kept apart from its round_max because Appliquer treats an info_niv
// without round_max differently from no info_niv.
LectureServiceM3::Niveau lireNiveau(const Json& o) {
    LectureServiceM3::Niveau n;
    n.niveau = entier(&o, "niveau");
    n.round = entier(&o, "round");
    n.round_max = entier(&o, "round_max");
    if (const auto* i = objet(&o, "info_niv")) {
        n.info_niv = true;
        n.info_niv_round_max = entier(i, "round_max");
    }
    return n;
}

// Both bounds are inclusive. Lire checks each dimension with this before lirePlan, which sizes its
// vector from their product without checking again.
bool tailleAdmise(int v) {
    return v >= ModelPartieMatch3::TAILLE_PLATEAU_MIN && v <= ModelPartieMatch3::TAILLE_PLATEAU_MAX;
}

// The plan rows laid into lignes x colonnes slots, row-major. A row longer than
// colonnes runs on into the next row's first slots (which that row then
// overwrites); codes past the last slot are dropped. Every slot must end up
// holding a record read from a valid code.
std::vector<ItemRef> lirePlan(const Json& rows, int lignes, int colonnes) {
    // Widened before multiplying, so neither this product nor the index k below is computed in
    // int.
    const std::int64_t total = static_cast<std::int64_t>(lignes) * colonnes;
    std::vector<ItemRef> slots(static_cast<std::size_t>(total));
    bool debordement = false;
    std::int64_t r = 0;
    for (const auto& row : rows) {
        // A row that is not a list still advances r, so the rows after it keep their place.
        if (row.is_array()) {
            std::int64_t c = 0;
            for (const auto& code : row) {
                // A cell that is not a text is skipped while c still advances; its slot stays
                // empty, and refuses the plan, unless an overlong earlier row has filled it.
                if (code.is_string()) {
                    // With 9 colonnes, r = 1 and c = 9 give k = 18, the first slot of row 2.
                    const std::int64_t k = r * colonnes + c;
                    if (c >= colonnes) debordement = true;
                    if (k < total) {
                        ItemRef item = ModelItemM3::MakeFromCode(code.get_ref<const std::string&>());
                        if (!item) throw LectureInvalide("partie.plan holds a bad cell code");
                        slots[static_cast<std::size_t>(k)] = std::move(item);
                    }
                }
                ++c;
            }
        }
        ++r;
    }
    // A plan that is too large only earns a warning; a plan that leaves a gap is refused just
    // below.
    if (debordement || r > lignes)
        Logger::LogWarning("[ModelPartieMatch3] FromObject plan larger than the board: codes shifted or dropped");
    // Must come before the next loop, which dereferences every slot.
    if (std::any_of(slots.begin(), slots.end(), [](const ItemRef& p) { return p == nullptr; }))
        throw LectureInvalide("partie.plan leaves cells empty");
    // The board has a piece for these only; any other would reach the board
    // with no piece to show and index past the colour-indexed effects.
    for (const auto& p : slots)
        if (!ModelItemM3::HasAPieceTemplate(*p))
            throw LectureInvalide("partie.plan holds a piece the board cannot show: " + p->Code());
    return slots;
}

}  // namespace

LectureServiceM3 LectureServiceM3::Lire(const Json& s) {
    if (!s.is_object()) throw LectureInvalide("service_m3 is not an object");
    LectureServiceM3 l;
    l.init = entier(&s, "init").value_or(0);
    l.cas = texte(&s, "cas").value_or("");
    l.video = entier(&s, "video");
    if (const auto* lr = liste(&s, "liste_round")) l.liste_round = entiers(*lr);
    // Read with membre rather than liste, so a cadenas of the wrong kind, null included, refuses
    // the reply instead of counting as absent.
    if (const auto* c = membre(&s, "cadenas")) {
        if (!c->is_array()) throw LectureInvalide("cadenas is not a list");
        l.cadenas = textes(*c, "cadenas");
    }
    if (const auto* d = objet(&s, "niv_affiche")) {
        l.niv_affiche = NivAffiche::FromObject(d);
        // Once set, d takes precedence over partie's info_niv when Appliquer chooses the level,
        // except in case Sauve.
        l.d = lireNiveau(*d);
    }
    l.feed = entier(&s, "feed");
    if (const auto* o = objet(&s, "objectif")) l.objectif_gagne = booleen(o, "gagne").value_or(false);
    l.autorisation_achat = booleen(&s, "autorisation_achat").value_or(false);

    // The moves left once this reply is applied decide whether info_old is read.
    std::optional<int> coupFinal;
    if (const auto* p = objet(&s, "partie")) {
        Partie P;
        P.etat = texte(p, "etat");
        // Without an etat, autorise_vie is the only value kept from partie.
        if (P.etat) {
            if (const auto* sky = objet(p, "sky")) {
                P.quant_couleur = entier(sky, "quant_couleur");
                P.pourcif_champi = entier(sky, "pourcif_champi");
            }
            const bool dispo = *P.etat == "en_cours";
            // Stored so that Appliquer takes the same branch as this read. For example, "en_cours"
            // with case Affiche and init 0 gives false, and the board in place is kept.
            P.chargement = dispo && ((l.init == 1 && l.cas == ServiceM3Cas::Affiche) || l.cas == ServiceM3Cas::Creer);
            if (P.chargement) {
                P.ligne = entier(p, "ligne");
                P.colonne = entier(p, "colonne");
                P.score = entier(p, "score");
                P.coup = entier(p, "coup");
                P.achat = entier(p, "achat");
                P.niveau_max = entier(p, "niveau_max");
                P.niveau_max_contest = entier(p, "niveau_max_contest");
                const auto* rows = liste(p, "plan");
                // Size and plan change together, or the board would be laid out
                // from a plan of another size.
                if ((P.ligne || P.colonne) && !rows) throw LectureInvalide("board size without a plan");
                if (rows) {
                    // A missing dimension falls back to the board in force: ligne 8 alone, with 9
                    // current colonnes, needs a plan that fills 72 slots.
                    const int lg = P.ligne.value_or(ModelPartieMatch3::lignes);
                    const int cl = P.colonne.value_or(ModelPartieMatch3::colonnes);
                    if (!tailleAdmise(lg) || !tailleAdmise(cl))
                        throw LectureInvalide("board size " + std::to_string(lg) + "x" + std::to_string(cl) +
                                              " outside the allowed range");
                    P.plan = lirePlan(*rows, lg, cl);
                }
                coupFinal = P.coup;
            } else if (l.cas == ServiceM3Cas::AchatCoups) {
                // Reached whatever etat says, since only the loading branch requires a game in
                // progress.
                P.coup = entier(p, "coup");
                coupFinal = P.coup;
            } else if (l.cas == ServiceM3Cas::GainObjectif) {
                P.score = entier(p, "score");
            }
            if (const auto* i = objet(p, "info_niv")) {
                P.info_niv = true;
                P.info_niveau = entier(i, "niveau");
                P.info_round = entier(i, "round");
                P.info_round_max = entier(i, "round_max");
            }
        }
        // Outside the etat test, so it is read even when partie carries no state.
        P.autorise_vie = booleen(p, "autorise_vie");
        l.partie = std::move(P);
    }
    if (const auto* b = objet(&s, "bonus")) {
        // The braces fill Bonus in declaration order, as they do AchatCoup below; reordering the
        // int fields of either struct would swap values without a compile error.
        l.bonus = Bonus{entier(b, "multiplicateur"), entier(b, "next_fin"), entier(b, "jauge_pourcif")};
    }
    if (const auto* a = objet(&s, "achat_coup")) {
        l.achat_coup = AchatCoup{entier(a, "prix"), entier(a, "bonus_raye"), entier(a, "bonus_joker"), entier(a, "coup")};
    }
    if (const auto* c = liste(&s, "compliment")) l.compliment = entiers(*c);
    if (const auto* o = objet(&s, "social")) {
        if (const auto* ri = liste(o, "recu_invit")) l.recu_invit = textes(*ri, "social.recu_invit");
        // Comes either as a list, whose length is the count, or as a number: a list of 3 entries
        // gives 3. Null counts as absent.
        if (const auto* rv = membre(o, "recu_vie")) {
            if (rv->is_array()) {
                l.recu_vie = static_cast<int>(std::min<std::size_t>(rv->size(), INT32_MAX));
            } else if (!rv->is_null()) {
                l.recu_vie = entierDe(*rv);
            }
        }
    }
    l.tuto = entier(&s, "tuto");
    // Predicts the move count Appliquer will test after its SetMove. With coup 0, info_old is read
    // even if 12 moves remain now; with coup 5 it is skipped even if none remain. An absent coup
    // leaves the current moves to decide.
    if (coupFinal.value_or(ModelPartieMatch3::Move()) < 1) {
        const auto* io = objet(&s, "info_old");
        // An info_old without a vie member is ignored, while a null vie is enough for it to be
        // read.
        if (io && membre(io, "vie")) l.info_old = InfosOld(io);
    }
    if (const auto* cup = objet(objet(&s, "capital"), "cup")) l.cup_popup = entier(cup, "popup");
    return l;
}

// Order matters here: the board size is written before the plan is validated, and the moves before
// the closing test on Move().
void LectureServiceM3::Appliquer() const {
    using M = ModelPartieMatch3;
    if (video) M::MustShowVideo = *video;
    Logger::LogError(video ? "-> video" : "-> no video", M::MustShowVideo);
    if (liste_round) M::liste_rounds = *liste_round;
    if (cadenas) M::levels_names = *cadenas;
    // These four are written on every reply, so nothing carries over from the previous one: an
    // absent feed becomes -1 and the absent booleans false.
    M::niv_affiche = niv_affiche;
    M::feed = feed.value_or(-1);
    M::objectif_gagne = objectif_gagne;
    M::autorisation_achat = autorisation_achat;

    if (partie) {
        const Partie& P = *partie;
        if (P.etat) {
            M::partie_etat = *P.etat;
            M::partie_dispo = M::partie_etat == "en_cours";
            if (P.quant_couleur) {
                // Clamped with a warning, where a board size out of range refuses the reply.
                const int n = std::clamp(*P.quant_couleur, M::COULEURS_MIN, M::COULEURS_MAX);
                if (n != *P.quant_couleur)
                    Logger::LogWarning("[ModelPartieMatch3] FromObject sky.quant_couleur clamped", *P.quant_couleur, n);
                M::nbCouleurSky = n;
            }
            if (P.pourcif_champi) M::pourcChampi = *P.pourcif_champi;
            if (P.chargement) {
                if (P.ligne) M::lignes = *P.ligne;
                if (P.colonne) M::colonnes = *P.colonne;
                if (P.score) M::SetScore(*P.score);
                if (P.coup) M::SetMove(*P.coup);
                if (P.achat) M::achat = *P.achat;
                if (P.niveau_max) M::niveau_max = *P.niveau_max;
                if (P.niveau_max_contest) M::niveau_max_contest = *P.niveau_max_contest;
                // UtilM3 holds its own copy of the board size. It is refreshed on each load, even
                // when the reply gives no size, and before ValideAction receives the plan.
                UtilM3::lignes = M::lignes;
                UtilM3::colonnes = M::colonnes;
                if (P.plan) {
                    M::plan = *P.plan;
                    M::ValideAction(M::plan);
                }
            } else if (cas == ServiceM3Cas::AchatCoups) {
                if (P.coup) M::SetMove(*P.coup);
            } else if (cas == ServiceM3Cas::GainObjectif) {
                if (P.score) M::SetScore(*P.score);
            }

            // The level comes from niv_affiche when there is one, otherwise from partie's
            // info_niv. Case Sauve ignores niv_affiche and goes straight to info_niv.
            if (d && cas != ServiceM3Cas::Sauve) {
                if (d->niveau) M::niveau = *d->niveau;
                if (d->round) M::round = *d->round;
                // round_max is sought in niv_affiche, then in its info_niv, then in partie's
                // info_niv. An info_niv object inside niv_affiche ends the search even without a
                // round_max, and the old value then stays.
                if (d->round_max) {
                    M::round_max = *d->round_max;
                } else if (d->info_niv) {
                    if (d->info_niv_round_max) M::round_max = *d->info_niv_round_max;
                } else if (P.info_niv && P.info_round_max) {
                    M::round_max = *P.info_round_max;
                }
            } else if (P.info_niv) {
                if (P.info_niveau) M::niveau = *P.info_niveau;
                if (P.info_round) M::round = *P.info_round;
                if (P.info_round_max) M::round_max = *P.info_round_max;
            }
        }
        if (P.autorise_vie) M::autorise = *P.autorise_vie;
    }
    if (bonus) {
        // Applied field by field: a bonus holding only next_fin leaves the multiplier and gauge as
        // they were.
        if (bonus->multiplicateur) M::bonus_multiplicateur = *bonus->multiplicateur;
        if (bonus->next_fin) M::bonus_fin = *bonus->next_fin;
        if (bonus->jauge_pourcif) M::bonus_jauge = *bonus->jauge_pourcif;
    }
    if (achat_coup) {
        if (achat_coup->prix) M::achat_coup_prix = *achat_coup->prix;
        if (achat_coup->bonus_raye) M::achat_coup_bonus_super = *achat_coup->bonus_raye;
        if (achat_coup->bonus_joker) M::achat_coup_bonus_mega = *achat_coup->bonus_joker;
        if (achat_coup->coup) M::achat_coup_num = *achat_coup->coup;
    }
    // An empty list still replaces the current one; only an absent list keeps it.
    if (compliment) M::palierCompliments = *compliment;
    if (recu_invit) M::viesDemande = *recu_invit;
    if (recu_vie) M::viesRecues = *recu_vie;
    // Reset to 0 when absent, unlike the optionals around it.
    M::tuto = tuto.value_or(0);
    // Move() now includes any count set above, so this matches the condition under which Lire read
    // info_old. infos_new returns to its defaults whenever a new infos_old is stored.
    if (M::Move() < 1 && info_old) {
        M::infos_old = *info_old;
        M::infos_new = InfosOld{};
    }
    if (cup_popup) M::popupRanking = *cup_popup;
}
