#pragma once
#include "app/DataPopUp.h"

// The contest-closing pop-up: shown at once, with no way out, while the
// server closes the contest and opens the next one.
struct DataPopup_FinRanking : DataPopUp {
    DataPopup_FinRanking() {
        ID = KindOfPopup::FinRanking;
        showClose = false;
        closeWithOverlay = false;
        forceAffichage = true;
    }
};
