#pragma once
#include "platform/Callback.h"

// The not-enough-gems flow: a pop-up that leads into the shop; its caller's
// completion runs once, when the shop has closed or the pop-up was closed
// without recharging. Static state.
class PasAssezDeGems {
public:
    // m3 marks a request from the match-3 level.
    static void ShowPasAssezGems(platform::Callback onComplete, bool m3);
    static void ShowPasAssezGems() { ShowPasAssezGems({}, false); }
    static void ResetAll();
    static bool HasOnComplete() { return static_cast<bool>(OnPasAssezGemsComplete); }

private:
    static void OuvrirBoutique();
    static void PasAssezGem_Fin();

    static inline platform::Callback OnPasAssezGemsComplete;
};
