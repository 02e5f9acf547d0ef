#pragma once
#include "app/DataPopUp_Dialog.h"

// The rewarded-video offer before a new board (kind Video), on the generic
// dialog: its title, its text and two buttons, watch a video or go to the
// shop. The caller fills the two actions, then LierActions puts them on the
// buttons.
struct DataPopUp_Video : DataPopUp_Dialog {
    DataPopUp_Video();

    platform::Callback action_video;
    platform::Callback action_boutique;

    void LierActions();
};
