#pragma once
#include <cstdint>

#include "platform/Json.h"

// The game-services sync reply, read at its top level: what the login flow
// must do next and the account tied to the game-services player.
class FromSyncGameCenter {
public:
    static inline std::int32_t action = 0;
    static inline std::int32_t no_joueur_sync = 0;
    static inline std::int32_t tirelire_joueur_sync = 0;
    static inline std::int32_t gem_joueur_sync = 0;

    // 3 unless "status" is exactly "OK"; 2 without "xml_id" or without the
    // "sync_game_center" object.
    static std::int32_t PaseDatas(const platform::Json& jsonobject);
    static void Reset();
};
