/*
 * Makes a Video request that neither close button nor overlay dismisses.
 */
#include "app/DataPopUp_Video.h"

DataPopUp_Video::DataPopUp_Video() {
    ID = KindOfPopup::Video;
    showClose = false;
    closeWithOverlay = false;
    son = SFXManager::SonsSFX::PopupSTD;
}
