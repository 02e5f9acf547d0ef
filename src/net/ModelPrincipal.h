#pragma once
#include <cstdint>
#include <string>

#include "net/RetourServeur.h"

// The state of the session with the game server. Static state only.
class ModelPrincipal {
public:
    using RetourServeur = ::RetourServeur;
    static constexpr int RETOUR_NO_XML_ID = 1;
    static constexpr int RETOUR_ACTION_NON_VALIDE = 2;

    // The client id of this launch, drawn anew at every Init; sent as "uid".
    static std::string game_id;
    // Offset added to the player number before it is shown (INIT reply "uid").
    static std::int32_t UID_ADD;

    // Start of a session: a new client id, and the player's account reset.
    static void Init();

    // The player number as shown: three check letters, "-", then the number in
    // groups of three digits ("ABC-123-456-7").
    static std::string GetIDJ();
    static std::string GetIDJ_Crypt(std::int32_t numero);
};
