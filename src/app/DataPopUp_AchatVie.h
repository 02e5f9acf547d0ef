#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the buy-a-life prompt (kind PopUpAchatVie): ask friends
// (FreeAction), buy with gems (PayByGem) or wait for the next life; Wait is
// kept for the opener and never run by the prompt.
struct DataPopUp_AchatVie : DataPopUp {
    DataPopUp_AchatVie() {
        ID = KindOfPopup::PopUpAchatVie;
        showClose = true;
        son = SFXManager::SonsSFX::PopupPlusDeVie;
    }

    std::string titre;
    std::string texte;
    std::string free;
    int PrixGem = 0;
    std::string TimeBeforeVie;
    platform::Callback FreeAction;
    platform::Callback PayByGem;
    platform::Callback Wait;
};
