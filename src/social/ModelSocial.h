#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/EtatHubSocial.h"
#include "foundation/EcrituresDifferees.h"
#include "net/ModelJoueur.h"
#include "platform/Json.h"

// The social hub: the slot machine's tokens and last draw, the friends'
// requests, the hub button and the share offered for helping friends.
class ModelSocial {
public:
    // The slot machine's symbols; a draw is one of them per reel, left to right.
    static constexpr std::int32_t PHP_GEM = 1;
    static constexpr std::int32_t PHP_CHAMPI = 2;
    static constexpr std::int32_t PHP_JETON = 3;
    static constexpr std::int32_t PHP_COCHON_ROSE = 4;
    // Pays the piggy bank only when all three reels show it.
    static constexpr std::int32_t PHP_COCHON_DORE = 5;

    static inline std::int32_t& max_jetons = ModelJoueur::MaxJetons;
    // State of the hub button; above 0 when the hub is offered.
    static inline std::int32_t& affichage_bouton = EtatHubSocial::AffichageBouton;
    // Friends helped, offered for a share; -1 when no share is offered.
    static inline std::int32_t feed_social = -1;
    // The case the last reply answered ("" when it named none).
    static inline std::string demande;
    // The last draw of the slot machine, none after a reply without one.
    static inline std::optional<std::array<std::int32_t, 3>> tirage;
    static inline bool tirage_full = false;
    static inline std::vector<std::string> demande_invite;
    static inline std::vector<std::string> recu_invite;
    static inline std::int32_t next_reponse = 0;

    // Tokens: stored as the server gives them, read kept within 0 and max_jetons.
    static std::int32_t NbJetons();
    static void SetNbJetons(std::int32_t n) { _nb_jetons = n; }

    // The SOCIAL reply's object. The gains of a draw and the pay table are the
    // slot machine's own reading.
    static void FromServiceSocial(const platform::Json& service);
    static void LireServiceSocial(const platform::Json& service, Utilities::EcrituresDifferees& ecritures);
    // The login object: "boutons"."spin" is the hub button's state.
    static void FromLogin(const platform::Json& login);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);

    static void Reset();

private:
    static inline std::int32_t& _nb_jetons = ModelJoueur::Jetons;
};
