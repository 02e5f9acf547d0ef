#pragma once
#include <cstdint>

// The cup contest's figures that the level screen shows: the player's cups,
// the cups won in the last level and the contest's end. The social feature's
// ranking model names these as its own and fills them from the replies; the
// level reads them here, without reaching into the social feature.
struct EtatConcours {
    static inline std::int32_t Coupes = 0;
    static inline std::int32_t CoupesGagne = 0;
    // The contest end in server seconds, as received.
    static inline std::int32_t FinRecue = 0;

    // Read 10 s early so that the client closes the contest before the server does.
    static std::int32_t Fin() { return FinRecue - 10; }
};
