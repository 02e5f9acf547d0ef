#pragma once
#include "app/DataPopUp.h"

// The slot machine's help: the pay table (it carries nothing of its own).
struct DataPopup_AideSocial : DataPopUp {
    DataPopup_AideSocial() {
        ID = KindOfPopup::Social_Aide;
        showClose = true;
        closeWithOverlay = true;
    }
};
