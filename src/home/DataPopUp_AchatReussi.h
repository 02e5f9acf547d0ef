#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the purchase-success pop-up (kind AchatReussit).
struct DataPopUp_AchatReussi : DataPopUp {
    DataPopUp_AchatReussi() {
        ID = KindOfPopup::AchatReussit;
        showClose = true;
    }

    std::string titre;
    std::string texte;
};
