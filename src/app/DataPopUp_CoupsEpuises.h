#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the out-of-moves offer (kind Plus_De_Coups): the moves on
// sale with their gem price and bonus pieces; ActionBouton buys, onClose
// declines.
struct DataPopUp_CoupsEpuises : DataPopUp {
    DataPopUp_CoupsEpuises() {
        ID = KindOfPopup::Plus_De_Coups;
        showClose = true;
        closeWithOverlay = false;
        son = SFXManager::SonsSFX::PopupPlusDeCoups;
    }

    std::string titre;
    std::string texte;
    int coupsAchat = 0;
    int PrixGem = 0;
    int BonusSuper = 0;
    int BonusMega = 0;
    platform::Callback ActionBouton;
};
