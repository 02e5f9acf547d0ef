#pragma once
#include <memory>
#include <string>

#include "app/DataPopUp.h"
#include "home/ModelMessage.h"

// The reading pop-up of one mail: forced, so it shows at once in place of the list.
struct DataPopUpLectureMessage : DataPopUp {
    DataPopUpLectureMessage() {
        ID = KindOfPopup::LectureMessage;
        showClose = true;
        forceAffichage = true;
    }
    std::shared_ptr<ModelMessage> MonModel;
    std::string texte;  // the body to show
};
