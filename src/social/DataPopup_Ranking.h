#pragma once
#include "app/DataPopUp.h"
#include "social/PagesRanking.h"

// The ranking pop-up's request: the page to open, and the page it showed
// last, written back by the pop-up so that the same request shown again
// reopens where the player left it.
struct DataPopup_Ranking : DataPopUp {
    DataPopup_Ranking() {
        ID = KindOfPopup::Ranking;
        showClose = true;
        closeWithOverlay = false;
    }
    PagesRanking page = PagesRanking::SOLO;
    PagesRanking pageOpen = PagesRanking::NONE;
};
