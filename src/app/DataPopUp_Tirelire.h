#pragma once
#include <string>

#include "app/DataPopUp.h"

// The request of the piggy-bank-won pop-up (kind TirelireGagnee): its texts;
// the continue button flies the piggy bank into the level.
struct DataPopUp_Tirelire : DataPopUp {
    DataPopUp_Tirelire() {
        ID = KindOfPopup::TirelireGagnee;
        showClose = false;
    }

    std::string titre;
    std::string texte;
    std::string NextCagnotte;
    std::string Continue;
    // Kept for the opener; the pop-up never runs it.
    platform::Callback BoutonContinuer;
};
