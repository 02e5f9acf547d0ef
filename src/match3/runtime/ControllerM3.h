#pragma once

// The controller of the level being played. Only the state the level model
// hands back to it after a lost level exists so far.
class ControllerM3 {
public:
    // The level to return to once the player accepts a lost level.
    static inline int NouveauNiveau = 0;
    // The lost level is being shown again with the out-of-moves offer.
    static inline bool _mustShowLooseInit = false;
};
