#pragma once

// Preferences of the player: the sound and music switches live on the device.
class SharedObjects {
public:
    // Interface sounds switched on; on until the player turns them off.
    static bool EtatSon();
    static void SetEtatSon(bool etat);
};
