#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the harvest reactivation question (kind
// Activer_Objectif_From_Play): yes buys the reactivation, no only closes.
struct DataPopUpReactive : DataPopUp {
    DataPopUpReactive() {
        ID = KindOfPopup::Activer_Objectif_From_Play;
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
