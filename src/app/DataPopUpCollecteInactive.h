#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the inactive-harvest question (kind CollecteInactive), asked
// when a level with an active harvest is given up: yes goes back to the
// out-of-moves offer, no loses the level.
struct DataPopUpCollecteInactive : DataPopUp {
    DataPopUpCollecteInactive() {
        ID = KindOfPopup::CollecteInactive;
        showClose = false;
        closeWithOverlay = false;
    }

    std::string titre;
    std::string texte;
    std::string texte2;
    std::string txtno;
    std::string txtoui;
    platform::Callback ActionNon;
    platform::Callback ActionOui;
};
