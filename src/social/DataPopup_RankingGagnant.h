#pragma once
#include <optional>

#include "app/DataPopUp.h"
#include "platform/Json.h"

// The last contest's three winners, each as the server sent it ("idfb" the
// social network id, "cagnotte" the jackpot won); none for an unknown place.
struct DataPopup_RankingGagnant : DataPopUp {
    DataPopup_RankingGagnant() {
        ID = KindOfPopup::RankingGagnant;
        showClose = true;
        closeWithOverlay = false;
        forceAffichage = true;
    }
    std::optional<platform::Json> data_gagnant;
    std::optional<platform::Json> data_gagnant2;
    std::optional<platform::Json> data_gagnant3;
};
