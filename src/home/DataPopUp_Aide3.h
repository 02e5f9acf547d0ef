#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the pulsing help (kind Aide3): two texts and the level's picture.
struct DataPopUp_Aide3 : DataPopUp {
    DataPopUp_Aide3() {
        ID = KindOfPopup::Aide3;
        showClose = true;
    }

    std::string titre;
    std::string texte;
    std::string texte2;
    // The art name of the level's picture; empty keeps the template's.
    std::string LevelAideSprite;
};
