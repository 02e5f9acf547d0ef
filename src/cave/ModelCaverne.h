#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cave/CadeauMap.h"
#include "cave/ModelCadeauCaverne.h"
#include "cave/ModelOffrePP.h"
#include "platform/Json.h"

// The gift cave as the server last described it: the gift catalogue, the
// entry thresholds, the player's prize points and crowns, the current gift
// with its boards, and the offers of the PP exchange. Every CAVERNE reply
// fills it before its request's completion runs; a key a reply lacks keeps
// the value it had.
class ModelCaverne {
public:
    static constexpr std::string_view CAVERNE_OUVERTE = "opened";
    static constexpr std::string_view CAVERNE_LOCKED = "locked";
    static constexpr std::string_view CAVERNE_LOCKED_PROFIL = "locked_profile";
    static constexpr std::string_view CAVERNE_LOCKED_EMAIL = "locked_imel";
    static constexpr std::string_view CAVERNE_LOCKED_EMAIL_PERIME = "locked_imel_perime";
    static constexpr std::string_view POPUP_ECHANGE_DISPONIBLE = "disponible";
    static constexpr std::string_view POPUP_ECHANGE_INDISPONIBLE = "indisponible";
    static constexpr std::string_view POPUP_ECHANGE_OBLIGATOIRE = "obligatoire";
    static constexpr std::int32_t MONTANT_ACCES_DEFAUT = 750;
    static constexpr std::int32_t PP_ACCES_DEFAUT = 7000000;

    using Catalogue = std::vector<std::shared_ptr<ModelCadeauCaverne>>;

    static inline std::int32_t montant_acces_caverne = MONTANT_ACCES_DEFAUT;
    static inline std::int32_t pp_acces_caverne = PP_ACCES_DEFAUT;
    // The gifts in the server's order; an item that was not an object leaves
    // its slot null. Records are shared so a screen holding one sees a
    // refresh in place.
    static inline std::optional<Catalogue> cadeauxCaverne;
    static inline std::optional<std::string> etat_caverne;
    static inline std::int32_t prize_points = 0;
    static inline std::int32_t pp_cycle = 0;
    static inline std::int32_t pp_next = 0;
    static inline std::int32_t pp_ouvert = 0;
    // Kept as the server's model has them; no reply fills them.
    static inline std::string popup_echange;
    static inline std::int32_t popup_echange_prix = 0;
    static inline std::string popup_echange_bouton;
    static inline std::int32_t popup_echange_nain = 1;
    static inline std::int32_t popup_echange_pp = 0;
    static inline std::int32_t bouton_spend = 0;
    static inline std::int32_t cadeau_actu = 0;
    static inline bool affiche_pre_popup = false;
    static inline std::optional<std::string> bouton_pp_type;
    static inline std::int32_t bouton_pp_montant = 0;
    static inline std::optional<std::string> bouton_pp_couleur;
    static inline std::int32_t pp_hauteur = 0;
    static inline std::int32_t pp_largeur = 0;
    static inline std::optional<CadeauMap> pp_map;
    static inline std::optional<std::string> etat_tickets;
    static inline std::optional<std::string> bouton_tickets_type;
    static inline std::optional<std::string> bouton_tickets_couleur;
    static inline std::int32_t nb_tickets = 0;
    static inline std::int32_t fin_tickets = 0;
    static inline std::int32_t tickets_hauteur = 0;
    static inline std::int32_t tickets_largeur = 0;
    static inline std::optional<CadeauMap> tickets_map;
    static inline std::int32_t offre_pp_max = 0;
    static inline std::int32_t couronnes = 0;
    static inline std::int32_t offre_achete = 0;
    static inline std::int32_t bouton_pp = 0;
    static inline std::vector<std::int32_t> offresPP_joursRestants;
    static inline std::optional<std::vector<ModelOffrePP>> offresPP;

    // Reads the reply's "service_cave" object. True when there is none (nothing
    // read) and after a complete read; false when an offer of "offre_nain" is
    // not an object holding "num", "prix_tirelire", "prix_couronne" and "pp",
    // and then the model is left as it was. A value that does not convert
    // throws ConversionError, also with the model untouched.
    //
    // The catalogue is rebuilt when there is none, when the reply lists more
    // gifts than it holds, or for the cave's opening ("affiche_caverne");
    // otherwise its gifts are refreshed in place. The offers are rebuilt when
    // their count changes, else refreshed.
    static bool FromServiceCave(const platform::Json& reponse);

    // The gift whose position is cadeau_actu, or null.
    static std::shared_ptr<ModelCadeauCaverne> getCadeauActu();
    // The gift whose position is pos, or null.
    static std::shared_ptr<ModelCadeauCaverne> getCadeauCaverneAtPos(std::int32_t pos);
    // The number of real gifts (not empty, not a gem gift) of the catalogue.
    static int NombreCadeauxReels();

    static void Reset();
};
