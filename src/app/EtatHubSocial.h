#pragma once
#include <algorithm>
#include <cstdint>

#include "net/ModelJoueur.h"

// The social hub's button as the home screen draws it: whether it is offered
// and the slot machine's tokens. The social feature's hub model names these as
// its own and fills them from the replies.
struct EtatHubSocial {
    // State of the hub button; above 0 when the hub is offered, 2 when it blinks.
    static inline std::int32_t AffichageBouton = 0;

    // Tokens as stored by the server, read kept within 0 and the maximum.
    static std::int32_t NbJetons() { return std::clamp(ModelJoueur::Jetons, 0, std::max(0, ModelJoueur::MaxJetons)); }
};
