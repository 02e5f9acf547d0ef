#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the good-news pop-up (kind Vies_Recues): lives came from friends.
struct DataPopUpBonneNouvelle : DataPopUp {
    DataPopUpBonneNouvelle() {
        ID = KindOfPopup::Vies_Recues;
        showClose = true;
    }

    std::string titre;
    std::string texte;
};
