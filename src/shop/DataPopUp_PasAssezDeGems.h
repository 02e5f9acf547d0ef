#pragma once
#include <string>

#include "app/DataPopUp.h"

// The not-enough-gems pop-up's request: its texts, the recharge action and
// whether the match-3 level asked.
struct DataPopUp_PasAssezDeGems : DataPopUp {
    DataPopUp_PasAssezDeGems() {
        ID = KindOfPopup::PasAssezDeGems;
        showClose = true;
        son = SFXManager::SonsSFX::PopupPlusDeGems;
    }
    std::string titre;
    std::string texte;
    std::string TexteRecharger;
    platform::Callback BoutonRecharger;
    bool FromM3 = false;
};
