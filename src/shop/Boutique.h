#pragma once
#include "platform/Callback.h"

// The store: its initialisation from the server's catalogue, and the
// purchase-in-progress flag. Static state.
class Boutique {
public:
    // When the store is not initialised yet (or forceReinit): asks the server
    // for the catalogue, then initialises the store; onReady then gets true
    // when it reports itself initialised, false when it fails. Already
    // initialised: onReady(true) at once.
    static void InitialiserBoutique(platform::Delegate<bool> onReady, bool forceReinit);
    static inline bool AchatEnCours = false;
    static void ResetBoutique() { AchatEnCours = false; }

    static void ResetForTesting();

private:
    static void catalogueRecu();
    static void magasinPret(bool ok);
    static inline platform::Delegate<bool> onReady_;
};
