#pragma once
#include "app/DataPopUp.h"

// The rewarded-video offer before a new board (kind Video): watch a video for
// gems, or go to the shop. The caller fills the two actions; the chosen one
// runs once the pop-up has gone.
struct DataPopUp_Video : DataPopUp {
    DataPopUp_Video();

    platform::Callback action_video;
    platform::Callback action_boutique;
};
