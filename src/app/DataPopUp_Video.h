#pragma once
#include "app/DataPopUp.h"

// The rewarded-video offer before a new board (kind Video): watch a video,
// or go to the shop.
struct DataPopUp_Video : DataPopUp {
    DataPopUp_Video() { ID = KindOfPopup::Video; }

    platform::Callback action_video;
    platform::Callback action_boutique;
};
