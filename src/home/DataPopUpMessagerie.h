#pragma once
#include <string>

#include "app/DataPopUp.h"

// The mailbox pop-up, with its close button.
struct DataPopUpMessagerie : DataPopUp {
    DataPopUpMessagerie() {
        ID = KindOfPopup::Messagerie;
        showClose = true;
    }
    std::string titre;
    std::string boutontext;  // the write-a-message button
};
