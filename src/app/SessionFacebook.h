#pragma once

// Whether the player's Facebook session is up. The social controller names
// this flag as its own and keeps it; the shell's screens and pop-ups read it
// here, without reaching into the social feature.
struct SessionFacebook {
    static inline bool Connectee = false;
};
