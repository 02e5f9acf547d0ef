#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the first level help (kind Aide1): a title and a text; its
// onClose brings the board in.
struct DataPopUp_Aide1 : DataPopUp {
    DataPopUp_Aide1() {
        ID = KindOfPopup::Aide1;
        showClose = true;
    }

    std::string titre;
    std::string texte;
};
