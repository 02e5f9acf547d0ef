#pragma once
#include "platform/Callback.h"

// The one road into the shop: refreshes the promotional offers, may show the
// welcome pack or the promotion instead, makes the store ready with a fresh
// catalogue, shows the panel, and once the panel has closed runs the
// shop-closed callback of the opening. Static state.
class ComportementBoutique {
public:
    // Opens the shop; direct skips the promotion refresh and the commercial pop-ups.
    static void AfficherBoutique(platform::Callback boutiqueClosed, bool directBoutique);
    static void AfficherBoutique() { AfficherBoutique({}, false); }
    // The full opening again, with the callback still stored.
    static void ReAfficherBoutique();
    // Readiness and panel only: the promotion pop-up's buttons.
    static void AfficherBoutiqueFromPopupPromo();
    // The end step; also run when the panel has finished hiding.
    static void BoutiqueClosed();
    static void ResetAll();
    // The shell's shop entries and the shop's reset steps.
    static void InstallHooks();

    static bool HasOnBoutiqueClosed() { return static_cast<bool>(OnBoutiqueClosed); }
    static void ResetForTesting();

private:
    static void promotionsRecues();
    static void magasinPretCommercial(bool ok);
    static void DoAfficheBoutique();
    static void magasinPret(bool ok);
    static void AchatWelcome();
    static void achatWelcomeFini(bool ok);

    static inline platform::Callback OnBoutiqueClosed;
    // The welcome purchase under way: a second tap buys nothing more.
    static inline bool achatWelcomeEnCours_ = false;
};
