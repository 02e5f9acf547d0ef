#pragma once
#include <optional>
#include <string>
#include <vector>

#include "match3/model/InfosOld.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/NivAffiche.h"
#include "platform/Json.h"

// One "service_m3" object read in full before the level state changes: Lire
// takes every value the level state would take from it (and throws on the
// first one it cannot read), Appliquer then writes them in the reply's order
// and cannot fail. A reply is therefore applied whole or not at all.
struct LectureServiceM3 {
    // The few values of an object that choose the level and round.
    struct Niveau {
        std::optional<int> niveau;
        std::optional<int> round;
        std::optional<int> round_max;
        bool info_niv = false;  // info_niv is an object
        std::optional<int> info_niv_round_max;
    };

    struct Partie {
        std::optional<std::string> etat;
        std::optional<int> quant_couleur;
        std::optional<int> pourcif_champi;
        // The reply loads a board: a game in progress, and case "creer" or the
        // first display ("affiche" with init 1).
        bool chargement = false;
        std::optional<int> ligne;
        std::optional<int> colonne;
        std::optional<int> score;
        std::optional<int> coup;
        std::optional<int> achat;
        std::optional<int> niveau_max;
        std::optional<int> niveau_max_contest;
        // Complete, laid out with the board size in force after the reply.
        std::optional<std::vector<ItemRef>> plan;
        bool info_niv = false;  // info_niv is an object
        std::optional<int> info_niveau;
        std::optional<int> info_round;
        std::optional<int> info_round_max;
        std::optional<bool> autorise_vie;
    };

    struct Bonus {
        std::optional<int> multiplicateur;
        std::optional<int> next_fin;
        std::optional<int> jauge_pourcif;
    };

    struct AchatCoup {
        std::optional<int> prix;
        std::optional<int> bonus_raye;
        std::optional<int> bonus_joker;
        std::optional<int> coup;
    };

    int init = 0;
    std::string cas;
    std::optional<int> video;
    std::optional<std::vector<int>> liste_round;
    std::optional<std::vector<std::string>> cadenas;
    std::optional<NivAffiche> niv_affiche;  // the record, absent when D is
    std::optional<Niveau> d;                // niv_affiche as read for the level choice
    std::optional<int> feed;
    bool objectif_gagne = false;
    bool autorisation_achat = false;
    std::optional<Partie> partie;
    std::optional<Bonus> bonus;
    std::optional<AchatCoup> achat_coup;
    std::optional<std::vector<int>> compliment;
    std::optional<std::vector<std::string>> recu_invit;
    std::optional<int> recu_vie;
    std::optional<int> tuto;
    // Read only when the moves left after this reply will be below 1.
    std::optional<InfosOld> info_old;
    std::optional<int> cup_popup;

    // Reads service_m3 against the level state in force (its board size and
    // moves). Throws on an unreadable value, a board size outside the allowed
    // range, a board size without a plan, or a plan that leaves a cell empty.
    static LectureServiceM3 Lire(const platform::Json& service_m3);
    void Appliquer() const;
};
