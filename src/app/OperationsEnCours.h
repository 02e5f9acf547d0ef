#pragma once

// What keeps the game connected while the player is away in another app: a
// store purchase, or a Facebook sign-in or dialog. The shop and the social
// controller name these flags as their own; the root controller's focus rule
// reads them here.
struct OperationsEnCours {
    static inline bool Achat = false;
    static inline bool ConnexionFacebook = false;
    static inline bool ActionFacebook = false;
};
