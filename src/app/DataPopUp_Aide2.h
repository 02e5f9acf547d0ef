#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the second level help (kind Aide2): a title and a text; its
// onClose brings the board in.
struct DataPopUp_Aide2 : DataPopUp {
    DataPopUp_Aide2() {
        ID = KindOfPopup::Aide2;
        showClose = true;
    }

    std::string titre;
    std::string texte;
};
